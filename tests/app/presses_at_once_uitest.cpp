// Every press by a key acts the moment the key is taken, past the gate
// (the figure being typed taken first): a child window's button by its
// Alt letter, a frame's button by its letter, a dialog's button by its
// letter, and a message box's button by its letter alone or with Alt. Qt's
// own key shows the button down and clicks it a moment later, after
// whatever comes next. Each check is made before the event loop runs
// again.
#include "app/keys_frame_fixture.h"

#include "calculators/ui/frm_loans.h"
#include "platform/controls/numeric_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/widget_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace rz::testing {
namespace {

class PressesAtOnce : public KeysFrameTest {
protected:
    // Loans with 100 000 over 240 months typed, 10 % typed into its rate
    // and not yet left.
    calculators::frmLoans *loansTyped()
    {
        auto *w = open<calculators::frmLoans>("mnuLoans1", "frmLoans");
        if (!w) return nullptr;
        for (auto [field, text] : {std::pair{w->numPrinAmount, "100000"}, std::pair{w->numPeriod, "240"},
                                   std::pair{w->numIntRate, "10"}}) {
            field->setFocus(Qt::TabFocusReason);
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(text));
            if (field != w->numIntRate) QTest::keyClick(field, Qt::Key_Tab);
            PageTest::settle();
        }
        return w;
    }
};

// Alt+C: the rate is taken and Calculate has run when the key returns.
// 100 000 r / (1 - (1 + r)^-240) with r = 10 % / 12: 965.02.
TEST_F(PressesAtOnce, AWindowsButtonByItsAltLetter)
{
    calculators::frmLoans *w = loansTyped();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), w->numIntRate);
    QTest::keyClick(w->numIntRate, Qt::Key_C, Qt::AltModifier);
    EXPECT_NEAR(g.gLoanMonthlyRepayment, 965.02, 0.005);
}

// Loans' print frame up: its Cancel (C&ancel), by Alt+A, has closed the
// frame when the key returns (the window's own "&Annual Amort." is under
// it).
TEST_F(PressesAtOnce, AFramesButtonByItsAltLetter)
{
    calculators::frmLoans *w = loansTyped();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    PageTest::settle();
    ASSERT_TRUE(w->fraPrint->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    EXPECT_FALSE(w->fraPrint->isVisible());
    EXPECT_EQ(windows().loadedWindow("frmLoans"), w);
}

// A window of its own (not a child window): a button and a check box by
// their letters, Qt's own shortcuts.
TEST_F(PressesAtOnce, ADialogsButtonAndCheckBoxByTheirAltLetters)
{
    QWidget dialog;
    auto *layout = new QHBoxLayout(&dialog);
    auto *save = new QPushButton("&Save", &dialog);
    auto *keep = new QCheckBox("&Keep a copy", &dialog);
    int saved = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });
    layout->addWidget(save);
    layout->addWidget(keep);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saved, 1);
    QTest::keyClick(save, Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(keep->isChecked());
    EXPECT_TRUE(keep->hasFocus()) << "a check box by its letter takes the focus, as by Qt's own key";
}

// A Yes/No message box: "n" (or Alt+N) answers it No before the key
// returns.
struct LetterCase {
    const char *name;
    Qt::KeyboardModifiers modifiers;
};
std::ostream &operator<<(std::ostream &os, const LetterCase &c) { return os << c.name; }

class LetterOnAMessageBox : public PressesAtOnce, public ::testing::WithParamInterface<LetterCase> {};

class LetterTypedOnTheBox : public WidgetDialogs {
public:
    // Installs itself as the dialogs' seam while it lives, as the real
    // dialogs do.
    explicit LetterTypedOnTheBox(Qt::KeyboardModifiers modifiers) : modifiers_(modifiers) {}
    MsgAnswer message(const MessageRequest &request) override
    {
        QTimer::singleShot(20, [this] { typeWhenUp(0); });
        return WidgetDialogs::message(request);
    }
    bool answeredAtOnce = false;
    bool typed = false;

private:
    void typeWhenUp(int tries)
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || QApplication::activeWindow() != box) {
            if (tries < 400) QTimer::singleShot(10, [this, tries] { typeWhenUp(tries + 1); });
            else if (box) box->reject();
            return;
        }
        typed = true;
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_N, modifiers_);
        answeredAtOnce = box->clickedButton() != nullptr;
    }
    Qt::KeyboardModifiers modifiers_;
};

TEST_P(LetterOnAMessageBox, AnswersItAtOnce)
{
    LetterTypedOnTheBox seam(GetParam().modifiers);
    const MsgAnswer answer = MsgBox("Continue?", MsgButtons::YesNo, MsgIcon::Question);
    ASSERT_TRUE(seam.typed) << "the box did not come up active";
    EXPECT_TRUE(seam.answeredAtOnce);
    EXPECT_EQ(answer, MsgAnswer::No);
}

INSTANTIATE_TEST_SUITE_P(BothWays, LetterOnAMessageBox,
                         ::testing::Values(LetterCase{"Alone", Qt::NoModifier}, LetterCase{"WithAlt", Qt::AltModifier}),
                         [](const ::testing::TestParamInfo<LetterCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
