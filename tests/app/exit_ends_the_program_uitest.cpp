// Exit, and the frame's close box, take every window the program opened with
// them: a print preview (a window of its own, outside the frame) and a
// dialog over it, its Export dialog among them. No window is left, so the
// program ends, gives up its lock, and the next start reaches its frame.
#include "app/keys_frame_fixture.h"

#include "platform/application/program_folder.h"
#include "platform/report/report_preview.h"
#include "platform/ui/pane_modules.h"
#include "platform/ui/widget_dialogs.h"
#include "printing/ui/report_control.h"
#include "shell/file_commands.h"
#include "shell/startup_road.h"
#include "shell/ui/startup.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <functional>

namespace rz::testing {
namespace {

constexpr const char *kTemplate = "DayBal.rpt";

// Questions answered Yes and recorded; the file dialogs are the real ones,
// so that one can be up (waiting in its own event loop) while the program
// closes.
class YesAndRealFileDialogs : public DialogSeam {
public:
    YesAndRealFileDialogs() : previous_(CurrentDialogSeam()) { SetDialogSeam(this); }
    ~YesAndRealFileDialogs() override { SetDialogSeam(previous_); }

    MsgAnswer message(const MessageRequest &request) override
    {
        texts << request.text;
        return request.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : DefaultAnswer(request);
    }
    FileDialogResult fileDialog(const FileDialogRequest &request) override { return widgets_.fileDialog(request); }
    PrinterDialogResult printerDialog(const PrinterDialogRequest &) override { return {}; }

    QStringList texts;

private:
    DialogSeam *previous_;
    WidgetDialogs widgets_; // installs itself; the constructor's body takes over again
};

// Runs `then` once the Export dialog is up.
void whenTheExportDialogIsUp(const std::function<void()> &then, int tries = 0)
{
    if (!qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) && tries < 500) {
        QTimer::singleShot(10, [then, tries] { whenTheExportDialogIsUp(then, tries + 1); });
        return;
    }
    then();
}

QStringList visibleTopLevelWindows()
{
    QStringList out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) out << QString::fromLatin1(w->metaObject()->className()) + " " + w->windowTitle();
    return out;
}

struct Leaving {
    const char *name;
    bool byExit;     // File > Exit; else the frame's close box
    bool exportUp;   // the first preview's Export dialog is up
};
std::ostream &operator<<(std::ostream &os, const Leaving &l) { return os << l.name; }

class FrameLeaving : public KeysFrameTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(FrameLeaving, TakesEveryPreviewAndDialogWithIt)
{
    const Leaving leaving = GetParam();
    ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(kTemplate), dir.filePath(kTemplate)));
    ReportControl *control = frame->rptMainReport();
    ASSERT_TRUE(RunTemplate(*control, QString("\\") + kTemplate, "Daily Balance", ReportControl::kToWindow));
    ASSERT_TRUE(RunTemplate(*control, QString("\\") + kTemplate, "Daily Balance", ReportControl::kToWindow));
    ASSERT_EQ(control->openPreviews().size(), 2);
    QList<QPointer<report::ReportPreview>> previews;
    for (report::ReportPreview *p : control->openPreviews()) previews << p;
    PageTest::settle();

    YesAndRealFileDialogs seam;
    const auto leave = [&] {
        if (leaving.byExit) frame->item("Exit")->trigger();
        else frame->close();
    };
    if (leaving.exportUp) {
        bool dialogWasUp = false;
        whenTheExportDialogIsUp([&] {
            dialogWasUp = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr;
            leave();
        });
        EXPECT_FALSE(previews[0]->exportPdf()) << "nothing exported";
        EXPECT_TRUE(dialogWasUp);
    } else {
        leave();
    }
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(20);
        PageTest::settle();
    }

    EXPECT_EQ(seam.texts, QStringList{kExitQuestion});
    EXPECT_FALSE(frame->isVisible());
    for (const auto &p : previews) EXPECT_TRUE(p.isNull()) << "a preview outlived the frame";
    EXPECT_EQ(visibleTopLevelWindows(), QStringList{}) << "nothing keeps the program running";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, FrameLeaving,
                         ::testing::Values(Leaving{"ExitWithPreviews", true, false},
                                           Leaving{"ExitWithTheExportDialogUp", true, true},
                                           Leaving{"CloseBoxWithPreviews", false, false},
                                           Leaving{"CloseBoxWithTheExportDialogUp", false, true}),
                         [](const ::testing::TestParamInfo<Leaving> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
