// The start-up road with its windows: the disclaimer's decision (never
// accepted, accepted by an older version, cancelled, closed by its close
// box), the About window, the summary panel and the help window.
#include "frame_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/pdf_pane.h"
#include "shell/startup_road.h"
#include "shell/ui/frm_about.h"
#include "shell/ui/frm_disclaimer.h"
#include "shell/ui/help_window.h"
#include "shell/ui/startup.h"
#include "support/module_folder.h"
#include "support/real_message_boxes.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace rz::testing {
namespace {

class StartupTest : public FrameTest {
protected:
    QString mainDb() const { return dir.filePath("ZNVadid2020.Mdb"); }
    QVariant option(const char *column)
    {
        return db::Database::open(mainDb()).scalar(QString("SELECT %1 FROM DefInvOpt").arg(column));
    }
    // A main database whose disclaimer was accepted by version number verNum.
    void acceptedBy(int verNum, bool showAbout)
    {
        SetMainDatabasePaths();
        ASSERT_TRUE(OpenOrCreateMainDatabase());
        db::Database::open(mainDb()).execute("UPDATE DefInvOpt SET DisclaimerYesNo = -1, VerNum = ?", {verNum});
        ASSERT_TRUE(WriteViewAboutSetting(showAbout));
    }
    // What to do in the disclaimer once it is up.
    void whenDisclaimerShows(std::function<void(frmDisclaimerYesNo *)> act)
    {
        // Start-up lets events run before the disclaimer exists: wait for it.
        auto *poll = new QTimer(frame.get());
        QObject::connect(poll, &QTimer::timeout, frame.get(), [this, act, poll] {
            auto *d = qobject_cast<frmDisclaimerYesNo *>(windows().loadedWindow("frmDisclaimerYesNo"));
            if (!d || !d->isVisible()) return;
            poll->stop();
            disclaimerSeen = true;
            act(d);
        });
        poll->start(5);
    }
    bool disclaimerSeen = false;
};

TEST_F(StartupTest, FirstStartAsksTheDisclaimerStoresItAndShowsAboutAndThePanel)
{
    int intermediaryChecks = 0;
    InstallFrameCommand(kCmdIntermediaryCheck, [&] { ++intermediaryChecks; });
    whenDisclaimerShows([](frmDisclaimerYesNo *d) {
        EXPECT_FALSE(d->cmdOk()->isEnabled());
        QTest::mouseClick(d->chkDisclaimerYesNo(), Qt::LeftButton);
        EXPECT_TRUE(d->cmdOk()->isEnabled());
        QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunStartup(*frame));
    EXPECT_TRUE(disclaimerSeen);
    EXPECT_EQ(-1, gDisclaimerAccepted);
    EXPECT_EQ(-1, option("DisclaimerYesNo").toInt());
    EXPECT_EQ(120, option("VerNum").toInt());
    EXPECT_EQ(3, option("UpDateDB").toInt());

    EXPECT_EQ(QString("Redozozav 2020   Ver: 1.02.000"), frame->windowTitle());
    EXPECT_EQ(QString("&About  Redozozav 2020..."), frame->item("About")->text());
    EXPECT_TRUE(frame->isVisible());

    ChildWindow *panel = windows().loadedWindow("frmAutoSummary");
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->frameWidget()->isVisible());
    EXPECT_EQ(0, panel->topTwips());
    EXPECT_NEAR(frame->widthTwips() - panel->widthTwips() - 300, panel->leftTwips(), 15);

    ChildWindow *about = windows().loadedWindow("frmAbout");
    ASSERT_NE(nullptr, about);
    EXPECT_TRUE(about->frameWidget()->isVisible());
    EXPECT_NEAR((frame->widthTwips() - about->widthTwips()) / 2, about->leftTwips(), 15);
    EXPECT_NEAR((frame->heightTwips() - about->heightTwips()) / 4, about->topTwips(), 15);
    EXPECT_EQ(1, intermediaryChecks);
    EXPECT_FALSE(BusyCursorShown());
    EXPECT_EQ(999999, g.gLoadedDCLNO);
}

// Whether anything of the summary panel has been painted yet.
class SummaryPaintWatch : public QObject {
public:
    SummaryPaintWatch() { qApp->installEventFilter(this); }
    ~SummaryPaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            for (QObject *o = watched; o; o = o->parent())
                if (o->objectName() == QLatin1String("frmAutoSummary")) painted = true;
        return false;
    }
};

// Records, for each message, whether the summary panel was up when it was
// asked, and answers through the scripted dialogs.
class PanelWatch : public DialogSeam {
public:
    PanelWatch(DialogSeam *inner, std::function<bool()> panelShown)
        : inner_(inner), panelShown_(std::move(panelShown))
    {
        SetDialogSeam(this);
    }
    ~PanelWatch() override { SetDialogSeam(inner_); }
    MsgAnswer message(const MessageRequest &request) override
    {
        panelUpAtMessage << panelShown_();
        return inner_->message(request);
    }
    FileDialogResult fileDialog(const FileDialogRequest &request) override { return inner_->fileDialog(request); }
    PrinterDialogResult printerDialog(const PrinterDialogRequest &request) override
    {
        return inner_->printerDialog(request);
    }
    QList<bool> panelUpAtMessage;

private:
    DialogSeam *inner_;
    std::function<bool()> panelShown_;
};

TEST_F(StartupTest, NoticesBeforeTheResetComeOverTheFrameAndThoseAfterItOverTheSummaryPanel)
{
    acceptedBy(120, false);
    // The steps before the reset add the options row back and say so; those
    // after it say the settings database is missing.
    db::Database::open(mainDb()).execute("DELETE FROM DefInvOpt");
    ASSERT_TRUE(QFile::remove(dir.filePath("SETTINGS.Mdb")));
    whenDisclaimerShows([](frmDisclaimerYesNo *d) {
        QTest::mouseClick(d->chkDisclaimerYesNo(), Qt::LeftButton);
        QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
    });
    // Up means shown and painted: the questions after the reset come over
    // the panel as the user sees it.
    SummaryPaintWatch paints;
    PanelWatch watch(&dialogs, [this, &paints] {
        ChildWindow *panel = windows().loadedWindow("frmAutoSummary");
        return panel && panel->frameWidget()->isVisible() && paints.painted;
    });

    ASSERT_TRUE(RunStartup(*frame));
    const QStringList texts = dialogs.messageTexts();
    ASSERT_EQ(2, texts.size()) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts[0].contains("options row")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains("SETTINGS.Mdb")) << texts[1].toStdString();
    EXPECT_EQ((QList<bool>{false, true}), watch.panelUpAtMessage);
    // The worker's connections are all closed: the files are free for this thread.
    for (const char *file : {"ZNVadid2020.Mdb", "CRYSPRIN.mdb"})
        EXPECT_FALSE(db::detail::IsHeldOpen(dir.filePath(file))) << file;
    EXPECT_EQ(-1, option("DisclaimerYesNo").toInt());
}

TEST_F(StartupTest, CancelInTheDisclaimerEndsTheProgramWithoutQuestions)
{
    int asked = 0;
    SetFrameCloseHooks({[&] { ++asked; }, [&] {
                            ++asked;
                            return false;
                        }});
    whenDisclaimerShows([](frmDisclaimerYesNo *d) { QTest::mouseClick(d->cmdCancel(), Qt::LeftButton); });
    EXPECT_FALSE(RunStartup(*frame));
    EXPECT_TRUE(disclaimerSeen);
    EXPECT_EQ(0, gDisclaimerAccepted);
    EXPECT_EQ(1, gExitNoPrompt);
    EXPECT_EQ(0, asked);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(0, option("DisclaimerYesNo").toInt());
}

// What a screen reader is told of a window on its opening: its role and
// name, its value, and the text it reads with it (Orca reads an alert's or
// dialog's labels that label nothing, as they stand, when it opens).
struct ToldOnOpening {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString value;
    QStringList paragraphs;
};

void collectParagraphs(QAccessibleInterface *i, QStringList &paragraphs, int depth = 0)
{
    for (int k = 0; i && depth < 8 && k < i->childCount(); ++k) {
        QAccessibleInterface *child = i->child(k);
        if (!child) continue;
        if (child->role() == QAccessible::StaticText && !child->state().invisible
            && child->relations(QAccessible::Labelled).isEmpty() && !child->text(QAccessible::Name).isEmpty())
            paragraphs << child->text(QAccessible::Name);
        collectParagraphs(child, paragraphs, depth + 1);
    }
}

ToldOnOpening toldOnOpening(QWidget *window)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(window);
    if (!i) return {};
    ToldOnOpening told{i->role(), i->text(QAccessible::Name), i->text(QAccessible::Value), {}};
    collectParagraphs(i, told.paragraphs);
    return told;
}

// The disclaimer is told as the program's message boxes are: an alert named
// by its title, its text its value, and its paragraphs read with it; the
// box's caption is read as the box's name, not as part of the text.
TEST_F(StartupTest, TheDisclaimerIsToldAsAMessageBoxIs)
{
    ToldOnOpening box;
    {
        BoxesWithSomethingUnder boxes;
        boxes.whileUp = [&box] { box = toldOnOpening(QApplication::activeModalWidget()); };
        MsgBox("The backup was written.", MsgButtons::Ok, MsgIcon::Information);
        ASSERT_TRUE(boxes.ranWhileUp);
    }
    ASSERT_EQ(box.role, QAccessible::AlertMessage) << "the reference: a message box";
    EXPECT_EQ(box.value, "The backup was written.");
    EXPECT_TRUE(box.paragraphs.contains("The backup was written.")) << box.paragraphs.join("|").toStdString();

    const QString updates = "This program is changed and updated regularly and free updates are made available to "
                            "all users.  It is the program purchaser and user's responsibility to take advantage of "
                            "these free updates.";
    ToldOnOpening disclaimer;
    QString boxLabel;
    whenDisclaimerShows([&](frmDisclaimerYesNo *d) {
        disclaimer = toldOnOpening(d);
        QAccessibleInterface *tick = QAccessible::queryAccessibleInterface(d->chkDisclaimerYesNo());
        boxLabel = tick ? tick->text(QAccessible::Name) : QString();
        EXPECT_EQ(tick ? tick->relations(QAccessible::Label).size() : 0, 1) << "the caption beside the box labels it";
        QTest::mouseClick(d->cmdCancel(), Qt::LeftButton);
    });
    EXPECT_FALSE(RunStartup(*frame));
    ASSERT_TRUE(disclaimerSeen);
    EXPECT_EQ(disclaimer.role, box.role) << "not a filler: a reader reads it on opening";
    EXPECT_EQ(disclaimer.name, "Kelvorin Computers cc Disclaimer");
    EXPECT_EQ(disclaimer.value, QString(frmDisclaimerYesNo::DisclaimerText()) + "\n" + updates);
    EXPECT_EQ(disclaimer.paragraphs, (QStringList{frmDisclaimerYesNo::DisclaimerText(), updates}));
    EXPECT_EQ(boxLabel,
              "I have read this disclaimer and I understand and agree with the contents of this disclaimer");
}

TEST_F(StartupTest, CloseBoxOnANeverAcceptedDisclaimerEndsTheProgram)
{
    whenDisclaimerShows([](frmDisclaimerYesNo *d) { d->close(); });
    EXPECT_FALSE(RunStartup(*frame));
    EXPECT_TRUE(disclaimerSeen);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(StartupTest, CloseBoxOnADisclaimerAcceptedByAnOlderVersionCarriesOnAndAsksAgainNextTime)
{
    acceptedBy(110, false);
    whenDisclaimerShows([](frmDisclaimerYesNo *d) { d->close(); });
    ASSERT_TRUE(RunStartup(*frame));
    EXPECT_TRUE(disclaimerSeen);
    EXPECT_EQ(-1, gDisclaimerAccepted);
    EXPECT_EQ(110, option("VerNum").toInt());
    EXPECT_TRUE(DisclaimerNeeded(120, 110, -1));
    EXPECT_EQ(nullptr, windows().loadedWindow("frmAbout"));
}

TEST_F(StartupTest, AcceptedForThisVersionWithAboutSwitchedOffShowsNeither)
{
    acceptedBy(120, false);
    int intermediaryChecks = 0;
    InstallFrameCommand(kCmdIntermediaryCheck, [&] { ++intermediaryChecks; });
    whenDisclaimerShows([](frmDisclaimerYesNo *d) { d->close(); });
    ASSERT_TRUE(RunStartup(*frame));
    EXPECT_FALSE(disclaimerSeen);
    EXPECT_EQ(nullptr, windows().loadedWindow("frmAbout"));
    EXPECT_EQ(0, intermediaryChecks);
    EXPECT_FALSE(BusyCursorShown());
}

TEST_F(StartupTest, MissingPrintDatabaseEndsStartUpWithAMessageAndTheFrameClosed)
{
    ASSERT_TRUE(QFile::remove(dir.filePath("CRYSPRIN.mdb")));
    EXPECT_FALSE(RunStartup(*frame));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().text.contains("CRYSPRIN.mdb"));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(BusyCursorShown());
}

TEST_F(StartupTest, AboutShowsTheVersionAndKeepsTheStartUpChoice)
{
    gViewAbout = true;
    frame->About_Click();
    auto *about = windows().get<frmAbout>("frmAbout");
    ASSERT_NE(nullptr, about);
    EXPECT_EQ(QString("About Redozozav"), about->windowTitle());
    EXPECT_EQ(QString("Version: 1.02.000"), about->versionLabel()->text());
    EXPECT_FALSE(about->Check1()->isChecked());
    EXPECT_NEAR((frame->heightTwips() - about->heightTwips()) / 2, about->topTwips(), 15);

    QTest::mouseClick(about->Check1(), Qt::LeftButton);
    EXPECT_EQ(std::optional<bool>(false), gViewAbout);
    QTest::mouseClick(about->Command1(), Qt::LeftButton);
    EXPECT_EQ(nullptr, windows().loadedWindow("frmAbout"));
    EXPECT_EQ(std::optional<bool>(false), ReadViewAboutSetting());

    // Opened again, the box is ticked; clearing it and closing by the close box stores True.
    frame->About_Click();
    about = windows().get<frmAbout>("frmAbout");
    EXPECT_TRUE(about->Check1()->isChecked());
    QTest::mouseClick(about->Check1(), Qt::LeftButton);
    about->subWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(std::optional<bool>(true), ReadViewAboutSetting());
}

TEST_F(StartupTest, HelpWindowShowsTheHelpDocumentAndReloadsItOnActivation)
{
    frame->Contents_Click();
    auto *help = windows().get<frmHelpBrowser>("frmHelpBrowser");
    ASSERT_NE(nullptr, help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(QString("Redozozav Program Help"), help->windowTitle());
    ASSERT_NE(nullptr, help->document());
    EXPECT_TRUE(help->document()->isReady());
    EXPECT_GT(help->document()->pageCount(), 3);
    EXPECT_EQ(help->brwWebBrowser()->objectName(), "brwWebBrowser");
    // Centred across the frame, a quarter of the spare height down.
    const QRect outer = frame->frameGeometry();
    EXPECT_EQ(outer.x() + (outer.width() - help->frameGeometry().width()) / 2, help->frameGeometry().x());
    EXPECT_EQ(outer.y() + (outer.height() - help->frameGeometry().height()) / 4, help->frameGeometry().y());
    const int loads = help->loads();
    EXPECT_GE(loads, 1);

    // Another topic selects no new document; each activation clears it.
    g.gHelpTopic = 7;
    help->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(0, g.gHelpTopic);

    // Maximised, it only comes to the front.
    help->showMaximized();
    QApplication::processEvents();
    ShowHelpWindow();
    EXPECT_TRUE(help->isMaximized());
}

TEST_F(StartupTest, HelpWindowWithoutItsViewerSaysWhyOnceAndStillCloses)
{
    ModuleFolderOfItsOwn emptyFolder;
    dialogs.answer(MsgAnswer::Ok);
    frame->Contents_Click();
    auto *help = windows().get<frmHelpBrowser>("frmHelpBrowser");
    ASSERT_NE(nullptr, help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(nullptr, help->document());
    const QString why =
        "The help viewer could not be loaded: redozozav_pdf_pane.so is missing from the program's folder.";
    EXPECT_EQ(QStringList{why}, dialogs.messageTexts());
    // The reason stands in the viewer's place too.
    auto *inPlace = qobject_cast<QLabel *>(help->brwWebBrowser());
    ASSERT_NE(nullptr, inPlace);
    EXPECT_EQ(why, inPlace->text());
    EXPECT_EQ("brwWebBrowser", inPlace->objectName());

    // Coming back to it does not ask again.
    help->activateWindow();
    QApplication::processEvents();
    ShowHelpWindow();
    QApplication::processEvents();
    EXPECT_EQ(1, dialogs.messages.size());

    help->close();
    QApplication::processEvents();
    EXPECT_EQ(nullptr, windows().loadedWindow("frmHelpBrowser"));
}

} // namespace
} // namespace rz::testing
