// Screen readers meet each option of the entry pages as a radio button named
// by its own caption, and the widget holding a group as a group named by the
// group's caption.
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "pages/ui/personal_details_window.h"

#include "pages/page_test_support.h"
#include "platform/controls/yes_no_options.h"

#include <QAccessible>
#include <QRadioButton>

#include <utility>

using namespace rz;
using namespace rz::testing;

namespace {

struct Announced {
    QAccessible::Role role;
    QString name;
};

Announced announced(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    if (!i) return {QAccessible::NoRole, QString()};
    return {i->role(), i->text(QAccessible::Name)};
}

class OptionAccessibilityTest : public PageTest {
protected:
    void expectOption(QRadioButton *button, const QString &name)
    {
        ASSERT_NE(button, nullptr);
        const Announced a = announced(button);
        EXPECT_EQ(a.role, QAccessible::RadioButton) << name.toStdString();
        EXPECT_EQ(a.name, name);
    }
    void expectGroup(QWidget *group, const QString &name)
    {
        ASSERT_NE(group, nullptr);
        const Announced a = announced(group);
        EXPECT_EQ(a.role, QAccessible::Grouping) << name.toStdString();
        EXPECT_EQ(a.name, name);
    }
};

TEST_F(OptionAccessibilityTest, MaritalStatusAndAccountType)
{
    auto *p = activate<frmPersDetails>(pages::kPersonalDetailsWindow);
    const char *marital[] = {"Not married", "Married in c.o.p.", "Married out of c.o.p."};
    for (int i = 0; i < 3; ++i) expectOption(p->optMarried[i], QString::fromLatin1(marital[i]));
    expectGroup(p->optMarried[0]->parentWidget(), "Marital status");

    const char *accounts[] = {"Current", "Savings", "Transmission"};
    for (int i = 0; i < 3; ++i) expectOption(p->optBankAccTypeButton[i], QString::fromLatin1(accounts[i]));
    expectGroup(p->optBankAccTypeButton[0]->parentWidget(), "Type of acc.");
    // The caption still hands the keyboard to the first option.
    QLabel *caption = nullptr;
    for (QLabel *l : p->findChildren<QLabel *>())
        if (l->text() == "Type of acc.") caption = l;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->buddy(), p->optBankAccTypeButton[0]);
    // Choosing an option through the screen reader works as a click does.
    // On a tab page not showing, nothing is offered: a click could not reach it.
    QAccessibleInterface *savings = QAccessible::queryAccessibleInterface(p->optBankAccTypeButton[1]);
    ASSERT_FALSE(p->optBankAccTypeButton[1]->isVisible());
    EXPECT_TRUE(savings->actionInterface()->actionNames().isEmpty());
    p->SSIndexTab1->setCurrentIndex(2);
    settle();
    ASSERT_TRUE(p->optBankAccTypeButton[1]->isVisible());
    ASSERT_NE(savings->actionInterface(), nullptr);
    savings->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle(); // the press follows its answer
    EXPECT_TRUE(p->optBankAccTypeButton[1]->isChecked());
    EXPECT_FALSE(p->optBankAccTypeButton[0]->isChecked());
    EXPECT_TRUE(savings->state().checked);
    EXPECT_EQ(g.gTypeAcc, "Savings");
}

TEST_F(OptionAccessibilityTest, RingFenceAndResearchPairs)
{
    auto *income = activate<frmIncome>(pages::kIncomeWindow);
    // The two questions read alike on screen; each is named with its row.
    const std::pair<YesNoOptions *, const char *> pairs[] = {
        {income->optRoyaltyRingFence, "Royalties Ring-fence Loss?"}, {income->optFarmRingFence, "Farming Ring-fence Loss?"}};
    for (const auto &[pair, name] : pairs) {
        expectOption(pair->yesButton(), "Yes");
        expectOption(pair->noButton(), "No");
        expectGroup(pair, QString::fromLatin1(name));
    }
    auto *deduct = activate<frmDeduct>(pages::kDeductionsWindow);
    expectOption(deduct->optRnD->yesButton(), "Yes");
    expectOption(deduct->optRnD->noButton(), "No");
    EXPECT_EQ(announced(deduct->optRnD).role, QAccessible::Grouping);
    EXPECT_TRUE(announced(deduct->optRnD).name.startsWith("Have you submitted the Research & Development"));
}

} // namespace
