// Which key presses the program's application object drops as Alt chords
// nothing owns: Alt or Alt+Shift with a character, and any chord with
// Super (Meta), into any kind of text input (a completer's list over one
// too), and only those. A chord a
// button or a caption owns still acts; Ctrl+Alt (AltGr on some layouts)
// still types its character; Alt with an arrow still opens a list.
#include "platform/dialogs/dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace rz;

namespace {

// A window of every kind of input, a caption that leads to the line edit
// and a button with a letter of its own.
struct Inputs {
    Inputs()
    {
        auto *layout = new QHBoxLayout(&window);
        auto *caption = new QLabel("&Name", &window);
        line = new QLineEdit("Nkosi", &window);
        caption->setBuddy(line);
        spin = new QSpinBox(&window);
        spin->setRange(0, 99999);
        spin->setValue(250);
        plain = new QPlainTextEdit("Estate", &window);
        rich = new QTextEdit("Estate", &window);
        combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->addItems({"Durban", "Pretoria"});
        combo->setCurrentText("Durban");
        save = new QPushButton("&Save", &window);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saved; });
        for (QWidget *w : std::initializer_list<QWidget *>{caption, line, spin, plain, rich, combo, save})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~Inputs() { QApplication::processEvents(); }

    QWidget window;
    QLineEdit *line;
    QSpinBox *spin;
    QPlainTextEdit *plain;
    QTextEdit *rich;
    QComboBox *combo;
    QPushButton *save;
    int saved = 0;
};

struct Input {
    const char *name;
    std::function<QWidget *(Inputs &)> field;
    std::function<QString(Inputs &)> text;
};

const Input kInputs[] = {
    {"LineEdit", [](Inputs &i) { return i.line; }, [](Inputs &i) { return i.line->text(); }},
    {"SpinBox", [](Inputs &i) { return i.spin; }, [](Inputs &i) { return i.spin->text(); }},
    {"PlainTextEdit", [](Inputs &i) { return i.plain; }, [](Inputs &i) { return i.plain->toPlainText(); }},
    {"TextEdit", [](Inputs &i) { return i.rich; }, [](Inputs &i) { return i.rich->toPlainText(); }},
    {"EditableComboBox", [](Inputs &i) { return i.combo; }, [](Inputs &i) { return i.combo->currentText(); }},
};

struct Typed {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool dropped;
};

// Digits, as every kind of input takes them.
const Typed kTyped[] = {
    {"AltDigit", Qt::Key_7, Qt::AltModifier, true},
    {"AltShiftDigit", Qt::Key_7, Qt::AltModifier | Qt::ShiftModifier, true},
    {"AltKeypadDigit", Qt::Key_7, Qt::AltModifier | Qt::KeypadModifier, true},
    {"SuperDigit", Qt::Key_7, Qt::MetaModifier, true},
    {"SuperShiftDigit", Qt::Key_7, Qt::MetaModifier | Qt::ShiftModifier, true},
    {"CtrlSuperDigit", Qt::Key_7, Qt::ControlModifier | Qt::MetaModifier, true},
    {"CtrlAltDigit", Qt::Key_7, Qt::ControlModifier | Qt::AltModifier, false},
    {"PlainDigit", Qt::Key_7, Qt::NoModifier, false},
};

using ChordCase = std::tuple<Input, Typed>;

class AltChordIntoAnInput : public ::testing::TestWithParam<ChordCase> {
protected:
    ScriptedDialogs dialogs;
};

TEST_P(AltChordIntoAnInput, IsDroppedWithABeepOnlyWithAltAloneOrWithShift)
{
    const auto &[input, typed] = GetParam();
    Inputs inputs;
    QWidget *field = input.field(inputs);
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    const QString before = input.text(inputs);

    QTest::keyClick(QApplication::focusWidget(), typed.key, typed.modifiers);
    QApplication::processEvents();
    if (typed.dropped) {
        EXPECT_EQ(input.text(inputs), before);
        EXPECT_EQ(dialogs.beeps, 1);
    } else {
        EXPECT_TRUE(input.text(inputs).contains('7')) << input.text(inputs).toStdString();
        EXPECT_EQ(dialogs.beeps, 0);
    }
    EXPECT_EQ(inputs.saved, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryInput, AltChordIntoAnInput,
                         ::testing::Combine(::testing::ValuesIn(kInputs), ::testing::ValuesIn(kTyped)),
                         [](const ::testing::TestParamInfo<ChordCase> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

using UnownedAltChords = ::testing::Test;

TEST_F(UnownedAltChords, LettersAreDroppedAndCtrlAltLettersTyped)
{
    ScriptedDialogs dialogs;
    Inputs inputs;
    inputs.line->setFocus(Qt::TabFocusReason);
    inputs.line->end(false);
    QTest::keyClick(inputs.line, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(inputs.line, Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(inputs.line->text(), "Nkosi");
    EXPECT_EQ(dialogs.beeps, 2);
    QTest::keyClick(inputs.line, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(inputs.line->text(), "Nkosiq");
}

TEST_F(UnownedAltChords, OwnedChordsStillAct)
{
    ScriptedDialogs dialogs;
    Inputs inputs;
    inputs.plain->setFocus(Qt::TabFocusReason);
    QTest::keyClick(inputs.plain, Qt::Key_N, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(inputs.line->hasFocus()) << "the caption's letter did not lead to its input";
    QTest::keyClick(inputs.line, Qt::Key_S, Qt::AltModifier);
    QTest::qWait(300); // the button is shown pressed for a moment before it acts
    EXPECT_EQ(inputs.saved, 1);
    EXPECT_EQ(inputs.line->text(), "Nkosi");
    EXPECT_EQ(dialogs.beeps, 0);
}

TEST_F(UnownedAltChords, AltDownStillOpensAnEditableList)
{
    ScriptedDialogs dialogs;
    Inputs inputs;
    inputs.combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(inputs.combo, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(inputs.combo->view()->isVisible());
    inputs.combo->hidePopup();
    EXPECT_EQ(dialogs.beeps, 0);
}

// A completer's list hands the keys it does not use to its input itself,
// past the application's filters: a chord typed while it is up is dropped
// all the same.
TEST_F(UnownedAltChords, AreDroppedWhileACompletersListIsUp)
{
    ScriptedDialogs dialogs;
    Inputs inputs;
    auto *completer = new QCompleter(QStringList{"Naidoo", "Ndlovu", "Nkosi", "Nkosazana"}, inputs.line);
    inputs.line->setCompleter(completer);
    inputs.line->setFocus(Qt::TabFocusReason);
    inputs.line->clear();
    QTest::keyClicks(inputs.line, "Nk");
    QApplication::processEvents();
    ASSERT_TRUE(completer->popup()->isVisible());
    QWidget *keys = QApplication::activePopupWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_P, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(inputs.line->text(), "Nk");
    EXPECT_EQ(dialogs.beeps, 1);
    QTest::keyClick(keys, Qt::Key_O);
    QApplication::processEvents();
    EXPECT_EQ(inputs.line->text(), "Nko");
}

} // namespace
