// An Alt chord that no button, caption or menu title owns does nothing but
// beep, and so does a chord with Super, wherever the typing is: a figure, a name, a date, a note, a printed
// header line, the file name of Qt's own file dialog. The field keeps what
// it had, the menu bar is not left active, and the next key typed without
// Alt lands in the field as before. Typed by Qt's test keys on any
// platform, and under a real X display by xdotool.
#include "calculators/ui/frm_nom_effec.h"
#include "keys_frame_fixture.h"
#include "typed_keys.h"
#include "pages/ui/income_window.h"
#include "pages/ui/personal_details_window.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"
#include "platform/ui/widget_dialogs.h"
#include "printing/ui/frm_head_foot.h"
#include "files/ui/frm_save_file_as.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace rz::testing {
namespace {

// One chord as xdotool names it and as Qt's test keys type it.
struct Chord {
    const char *xdotool;
    QKeyCombination qt;
};

Chord alt(const char *xdotool, Qt::Key key) { return {xdotool, QKeyCombination(Qt::AltModifier, key)}; }

// The text a field shows, whatever kind of input it is.
QString textOf(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field)) return line->text();
    if (auto *note = qobject_cast<const QPlainTextEdit *>(field)) return note->toPlainText();
    return QStringLiteral("<not a text input>");
}

class UnownedAltChordFrame : public KeysFrameTest {
public:
    using KeysFrameTest::fromMenu;
    using KeysFrameTest::income;
    using KeysFrameTest::open;
    WindowRegistry &registry() { return windows(); }
    MDIForm1 &mainFrame() { return *frame; }
    // The focus into `field`, the text typed there (the cursor after it).
    static QWidget *typedInto(QWidget *field, const QString &text)
    {
        if (!field) return nullptr;
        field->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(field)) line->selectAll();
        if (auto *note = qobject_cast<QPlainTextEdit *>(field)) note->selectAll();
        QTest::keyClicks(field, text);
        PageTest::settle();
        return field;
    }
    void type(Typing way, const Chord &chord) { PressKey(way, chord.xdotool, chord.qt, frame.get()); }
};

struct Field {
    const char *name;
    // Opens the window with the focus in the field, what it holds typed.
    std::function<QWidget *(UnownedAltChordFrame &)> open;
    std::vector<Chord> chords;
};

const Field kNomEffAmount{
    "NominalEffectiveAmountInvested",
    [](UnownedAltChordFrame &t) -> QWidget * {
        auto *w = t.open<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
        return w ? t.typedInto(w->numAmount, "250") : nullptr;
    },
    {alt("alt+5", Qt::Key_5), alt("alt+7", Qt::Key_7)}};

const Field kSaveFileAsLastName{
    "SaveFileAsLastName",
    [](UnownedAltChordFrame &t) -> QWidget * {
        g.gSurname = "Nkosi";
        t.registry().show(files::frmSaveFileAs::kName);
        PageTest::settle();
        auto *w = t.registry().get<files::frmSaveFileAs>(files::frmSaveFileAs::kName);
        if (!w) return nullptr;
        w->Text1->setFocus(Qt::TabFocusReason);
        w->Text1->selectAll(); // the surname chosen, as typing would replace it
        return w->Text1;
    },
    {alt("alt+p", Qt::Key_P), {"alt+shift+p", QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_P)}}};

const Field kHeaderLine{
    "HeaderAndFooterHeaderLine",
    [](UnownedAltChordFrame &t) -> QWidget * {
        ChildWindow *w = t.fromMenu("HeadFoot", "frmHeadFoot");
        auto *lines = w ? w->findChild<frmHeadFoot *>() : nullptr;
        return lines ? t.typedInto(lines->headerEdit(0), "Estate late") : nullptr;
    },
    {alt("alt+c", Qt::Key_C), alt("alt+g", Qt::Key_G)}};

frmPersDetails *personalDetails(UnownedAltChordFrame &t) { return t.open<frmPersDetails>("Page1", "frmPersDetails"); }

const Field kSurname{"PersonalDetailsSurname",
                     [](UnownedAltChordFrame &t) -> QWidget * {
                         frmPersDetails *w = personalDetails(t);
                         return w ? t.typedInto(w->txtLastName, "Dlamini") : nullptr;
                     },
                     {alt("alt+q", Qt::Key_Q), alt("alt+z", Qt::Key_Z), alt("alt+j", Qt::Key_J),
                      alt("alt+k", Qt::Key_K)}};

const Field kDateOfDeath{"PersonalDetailsDateOfDeath",
                         [](UnownedAltChordFrame &t) -> QWidget * {
                             frmPersDetails *w = personalDetails(t);
                             return w ? t.typedInto(w->dtDateOfDeath, "1503") : nullptr;
                         },
                         {alt("alt+2", Qt::Key_2), alt("alt+0", Qt::Key_0)}};

const Field kNotes{"PersonalDetailsNotes",
                   [](UnownedAltChordFrame &t) -> QWidget * {
                       frmPersDetails *w = personalDetails(t);
                       return w ? t.typedInto(w->txtNote, "Estate") : nullptr;
                   },
                   {alt("alt+q", Qt::Key_Q), alt("alt+space", Qt::Key_Space), alt("alt+j", Qt::Key_J)}};

// A cell of the itemise list being typed in: its editor has the keys.
const Field kItemiseCell{"ItemiseDescriptionCell",
                         [](UnownedAltChordFrame &t) -> QWidget * {
                             frmIncome *p = t.income(0);
                             if (!p) return nullptr;
                             PageTest::click(p->cmdItemise[1]);
                             if (!t.registry().loadedWindow("frmItemise")) return nullptr;
                             // The first letter opens the cell's editor.
                             QTest::keyClicks(QApplication::focusWidget(), "ABSA savings");
                             PageTest::settle();
                             return qobject_cast<QLineEdit *>(QApplication::focusWidget());
                         },
                         {alt("alt+q", Qt::Key_Q), alt("alt+5", Qt::Key_5)}};

using FieldCase = std::tuple<const Field *, Typing>;

// The same chords with Super held instead of Alt (Meta to Qt).
struct SuperChords {
    explicit SuperChords(const std::vector<Chord> &alt)
    {
        for (const Chord &chord : alt) {
            std::string name = chord.xdotool;
            name.replace(0, name.find('+'), "super");
            names.push_back(name);
            qt.emplace_back((chord.qt.keyboardModifiers() & ~Qt::AltModifier) | Qt::MetaModifier, chord.qt.key());
        }
        for (std::size_t i = 0; i < qt.size(); ++i) chords.push_back({names[i].c_str(), qt[i]});
    }
    std::vector<std::string> names;
    std::vector<QKeyCombination> qt;
    std::vector<Chord> chords;
};

class UnownedAltChord : public UnownedAltChordFrame, public ::testing::WithParamInterface<FieldCase> {
protected:
    // The field opened, the chords typed into it: each beeps, and the
    // field, the menu bar and the focus stay as they were; a key typed
    // after them is typed as ever.
    void expectDropped(const Field &field, Typing way, const std::vector<Chord> &chords)
    {
        if (way == Typing::Xdotool && !XdotoolTypes()) GTEST_SKIP() << "typed by xdotool under a real X display only";
        QWidget *input = field.open(*this);
        if (HasFatalFailure()) return;
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(input->hasFocus());
        const QString before = textOf(input);
        const int beepsBefore = dialogs.beeps;
        const qsizetype told = dialogs.messages.size(); // a window's own word on opening

        for (const Chord &chord : chords) type(way, chord);
        EXPECT_EQ(textOf(input), before);
        EXPECT_EQ(dialogs.beeps - beepsBefore, static_cast<int>(chords.size()));
        EXPECT_EQ(mainFrame().menuBar()->activeAction(), nullptr) << "the menu bar was left active";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), input);
        EXPECT_EQ(dialogs.messages.size(), told) << dialogs.messageTexts().join("|").toStdString();

        // A key without Alt or Super is typed as ever.
        PressKey(way, "7", Qt::Key_7, frame.get());
        EXPECT_TRUE(textOf(input).contains('7')) << textOf(input).toStdString();
    }
};

TEST_P(UnownedAltChord, LeavesTheFieldAsItWas)
{
    const auto &[field, way] = GetParam();
    expectDropped(*field, way, field->chords);
}

// Super (the desktop's key) with the same letters: nothing owns them either.
TEST_P(UnownedAltChord, WithSuperLeavesTheFieldAsItWas)
{
    const auto &[field, way] = GetParam();
    const SuperChords super(field->chords);
    expectDropped(*field, way, super.chords);
}

std::string fieldName(const ::testing::TestParamInfo<FieldCase> &info)
{
    return std::string(std::get<0>(info.param)->name)
           + (std::get<1>(info.param) == Typing::Xdotool ? "_Xdotool" : "_QtTest");
}

INSTANTIATE_TEST_SUITE_P(EveryField, UnownedAltChord,
                         ::testing::Combine(::testing::Values(&kNomEffAmount, &kSaveFileAsLastName, &kHeaderLine,
                                                              &kSurname, &kDateOfDeath, &kNotes, &kItemiseCell),
                                            ::testing::Values(Typing::QtTest, Typing::Xdotool)),
                         fieldName);

// ---- Alt+Shift with a letter ----

// Nothing owns Alt+Shift with a letter: it acts as the Alt letter, a
// button's or a menu title's, with the focus in a note; no beep.
class AltShiftLetter : public UnownedAltChordFrame, public ::testing::WithParamInterface<Typing> {
protected:
    QWidget *note()
    {
        frmPersDetails *w = personalDetails(*this);
        return w ? typedInto(w->txtNote, "Estate") : nullptr;
    }
};

TEST_P(AltShiftLetter, PressesTheButtonOfItsLetter)
{
    const Typing way = GetParam();
    if (way == Typing::Xdotool && !XdotoolTypes()) GTEST_SKIP() << "typed by xdotool under a real X display only";
    QWidget *input = note();
    ASSERT_NE(input, nullptr);
    auto *w = registry().get<frmPersDetails>("frmPersDetails");
    ASSERT_NE(w, nullptr);
    int calculated = 0;
    QObject::connect(w->cmdCalculate, &QPushButton::clicked, w, [&calculated] { ++calculated; });
    const int beepsBefore = dialogs.beeps;

    type(way, {"alt+shift+c", QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_C)});
    settleBoxes(); // an access key's click comes a moment later
    EXPECT_EQ(calculated, 1) << "Calculate, underlined C";
    EXPECT_EQ(textOf(input), "Estate");
    EXPECT_EQ(dialogs.beeps, beepsBefore);
    EXPECT_EQ(mainFrame().menuBar()->activeAction(), nullptr);
}

TEST_P(AltShiftLetter, OpensTheMenuOfItsLetter)
{
    const Typing way = GetParam();
    if (way == Typing::Xdotool && !XdotoolTypes()) GTEST_SKIP() << "typed by xdotool under a real X display only";
    QWidget *input = note();
    ASSERT_NE(input, nullptr);
    QMenu *file = nullptr;
    for (QAction *title : mainFrame().menuBar()->actions())
        if (title->text().trimmed() == "&File") file = title->menu();
    ASSERT_NE(file, nullptr);
    const int beepsBefore = dialogs.beeps;

    type(way, {"alt+shift+f", QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_F)});
    EXPECT_EQ(QApplication::activePopupWidget(), file);
    EXPECT_EQ(textOf(input), "Estate");
    EXPECT_EQ(dialogs.beeps, beepsBefore);
    escapeFromTheMenus();
}

INSTANTIATE_TEST_SUITE_P(BothTypings, AltShiftLetter, ::testing::Values(Typing::QtTest, Typing::Xdotool),
                         [](const ::testing::TestParamInfo<Typing> &info) {
                             return std::string(info.param == Typing::Xdotool ? "Xdotool" : "QtTest");
                         });

// ---- Qt's own file dialog ----

// The real file dialog behind the seam; once it is up and active, the
// chords are typed into its File name and what it then shows is kept. The
// dialog is cancelled afterwards; messages take their default answer.
class ChordsInTheFileDialog : public WidgetDialogs {
public:
    ChordsInTheFileDialog(Typing way, std::vector<Chord> chords) : way_(way), chords_(std::move(chords)) {}

    MsgAnswer message(const MessageRequest &request) override
    {
        messages << request.text;
        return DefaultAnswer(request);
    }
    FileDialogResult fileDialog(const FileDialogRequest &request) override
    {
        QTimer::singleShot(20, [this] { typeWhenUp(0); });
        return WidgetDialogs::fileDialog(request);
    }
    void beep() override { ++beeps; }

    QString before, after, afterPlainKey;
    bool typed = false;
    int beeps = 0;
    QStringList messages;

private:
    void typeWhenUp(int tries)
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name || QApplication::activeWindow() != dialog || !name->hasFocus()) {
            if (tries < 400) QTimer::singleShot(10, [this, tries] { typeWhenUp(tries + 1); });
            else if (dialog) dialog->reject();
            return;
        }
        const QPointer<QFileDialog> up(dialog);
        before = name->text();
        for (const Chord &chord : chords_) PressKey(way_, chord.xdotool, chord.qt, name);
        if (!up) return;
        after = name->text();
        PressKey(way_, "x", Qt::Key_X, name);
        if (!up) return;
        afterPlainKey = name->text();
        typed = true;
        up->reject();
    }

    Typing way_;
    std::vector<Chord> chords_;
};

const std::vector<Chord> kFileDialogChords{alt("alt+o", Qt::Key_O), alt("alt+p", Qt::Key_P), alt("alt+g", Qt::Key_G),
                                           alt("alt+a", Qt::Key_A), alt("alt+c", Qt::Key_C), alt("alt+f", Qt::Key_F)};

class UnownedAltChordInAFileDialog : public UnownedAltChordFrame, public ::testing::WithParamInterface<Typing> {
protected:
    // Backup's file dialog up, the chords typed into its File name: each
    // beeps and the name stays; a key typed after them is typed as ever.
    void expectFileNameKept(const std::vector<Chord> &chords)
    {
        const Typing way = GetParam();
        if (way == Typing::Xdotool && !XdotoolTypes()) GTEST_SKIP() << "typed by xdotool under a real X display only";
        ChordsInTheFileDialog seam(way, chords);
        mainFrame().item("mnuBackup")->trigger();
        PageTest::settle();

        ASSERT_TRUE(seam.typed) << "the file dialog did not come up with its File name ready";
        EXPECT_FALSE(seam.before.isEmpty());
        EXPECT_EQ(seam.after, seam.before);
        EXPECT_EQ(seam.beeps, static_cast<int>(chords.size()));
        EXPECT_TRUE(seam.afterPlainKey.contains(QLatin1Char('x'))) << seam.afterPlainKey.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(mainFrame().menuBar()->activeAction(), nullptr) << "the menu bar was left active";
    }
};

TEST_P(UnownedAltChordInAFileDialog, LeavesItsFileNameAsItWas) { expectFileNameKept(kFileDialogChords); }

// Super+k on the name chosen would have saved the backup as "k".
TEST_P(UnownedAltChordInAFileDialog, WithSuperLeavesItsFileNameAsItWas)
{
    const SuperChords super(kFileDialogChords);
    std::vector<Chord> chords = super.chords;
    chords.push_back({"super+k", QKeyCombination(Qt::MetaModifier, Qt::Key_K)});
    expectFileNameKept(chords);
}

INSTANTIATE_TEST_SUITE_P(Backup, UnownedAltChordInAFileDialog, ::testing::Values(Typing::QtTest, Typing::Xdotool),
                         [](const ::testing::TestParamInfo<Typing> &info) {
                             return info.param == Typing::Xdotool ? std::string("Xdotool") : std::string("QtTest");
                         });

} // namespace
} // namespace rz::testing
