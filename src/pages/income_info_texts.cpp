// Texts of the Income Details page's information buttons.
#include "pages/income_rules.h"

namespace rz::pages {

InfoText IncomeInfoText(int index)
{
    switch (index) {
    case 0:
        return {QStringLiteral("Income Details: Local Income"),
                QStringLiteral("Although SARS says there can be no conventional income as from IRP5's etc, we have included "
                               "this field where you may enter, and itemise, any other local income earned ")
                    + QStringLiteral("as well as any tax that was deducted on that income at source.  You may enter any "
                                     "assessed loss b/fwd.  The program will detect any calculated assessment loss when ")
                    + QStringLiteral("importing data from the previous year Redozozav program and will display that loss in "
                                     "the yellow field.  If that amount agrees with SARS's assessed loss then ")
                    + QStringLiteral("you may type (or copy & paste) the amount in the yellow field into the white field or "
                                     "you may enter your own b/fwd amount into the white field.  The program will ")
                    + QStringLiteral("use the amount in the white field in the assessment calculation.")};
    case 4:
        return {QStringLiteral("Income Details: Local bank interest taxable"),
                QStringLiteral("Enter interest earned from local bank investments if applicable.  All deceased taxpayers "
                               "will be granted a tax-exempt portion of R23,800 of interest no matter what their age when "
                               "they died.")};
    case 5:
        return {QStringLiteral("Foreign Income Details: Foreign Interest && Dividends "),
                QStringLiteral("Code 4218 foreign interest amounts are fully taxable.  The old 'first R3,700 tax-free' "
                               "amount on foreign dividends and interest was abolished in 2012.  ")
                    + QStringLiteral("Income by way of foreign dividends issued by offshore investments is partially "
                                     "taxable.  Only 20/45 of the foreign dividends you enter here as code 4216 ")
                    + QStringLiteral("will actually be taxable.  You enter the full amount of the dividend income earned "
                                     "from foreign investments and the program and SARS will add 20/45 of ")
                    + QStringLiteral("what you enter to your income for tax.  You may simply enter the total here next to "
                                     "code 4216 or you may use the Itemise grid to list more details.  ")
                    + QStringLiteral("Using the Itemise grid allows you to list individual dividend investments.")};
    case 7:
        return {QStringLiteral("Capital Income Details: Capital Gain/Loss"),
                QStringLiteral("The amounts shown here, in the yellow field, are the amounts which SARS wants you to enter "
                               "on the ITR12.  SARS will do all the necessary splits and apply all the necessary "
                               "exclusions.  ")
                    + QStringLiteral("The CGT calculator in the program will do this for you more accurately than SARS will "
                                     "as the program will ask you questions that SARS will not ask you on the ITR12.  The "
                                     "program will ")
                    + QStringLiteral("take the capital  gain, subtract the annual exclusion and apply the inclusion rate to "
                                     "the balance to work out the amount to be added to normal taxable income.  Note that "
                                     "you will ")
                    + QStringLiteral("forfeit a portion of any code  4114 tax deducted offshore on foreign CGT events and the "
                                     "balance may be claimed.  If this balance is more than the tax you would have paid had "
                                     "this ")
                    + QStringLiteral("transaction been a CGT event in SA then  s6quat will limit the taxes claimed to what the "
                                     "taxes would have been if the CGT transaction had taken place in SA.")};
    case 8:
        return {QStringLiteral("LBT Details: Code 4214"),
                QStringLiteral("Many users work out the taxable amount of a local business, trade, professional or rental "
                               "entity themselves and enter it here as code 4214 other income.  The Local Business Trade "
                               "calculator on the next tab does this work for you: enter each entity there and the program "
                               "transfers the calculated profit or loss to this tab, where it is added to any amount you "
                               "enter as code 4214.")};
    case 9:
        return {QStringLiteral("Tax-free Income Details: Tax-Free Income"),
                QStringLiteral("Enter any income the taxpayer may have received which you consider tax-free.")};
    case 10:
        return {QStringLiteral("Local Dividend Income Details: Local dividends issued by SA Companies"),
                QStringLiteral("Local dividends issued by SA companies or investment institutions are taxed at 20% at "
                               "source when the dividends are issued.  The net dividend is there for tax free in the ")
                    + QStringLiteral("hands of the investor/taxpayer when he gets the dividend.  This means that whatever you "
                                     "enter here will not have any effect on the assessment in the program.  Note that ")
                    + QStringLiteral("the program asks for a lot more information here than SARS asks for on the ITR12.  "
                                     "Although these dividends are taxed at source, and so are tax-free in the hands of the ")
                    + QStringLiteral("investor, the responsibility for the tax is ultimately in the hands of the person who "
                                     "receives the dividend (according to the fine print in the Act).  This means that if ")
                    + QStringLiteral(" a company, or an agent for the company, issues you with a dividend without paying tax "
                                     "on the dividend and then the company, or agent, closes down and disappears, you ")
                    + QStringLiteral("will be liable for the tax on the dividend (plus penalties and interest).")};
    case 11:
        return {QStringLiteral("L.B.T. Income Details: Other Description"),
                QStringLiteral("The description fields allow as many characters as the income tax return allows.  Use the "
                               "field to point to the part of the financial schedule that explains the amounts you entered "
                               "under \"Other\".")};
    case 12:
        return {QStringLiteral("L.B.T. Income Details: Ring-fencing Losses"),
                QStringLiteral("Before you claim a loss for an entity please make sure you understand SARS's '3 out of 5' "
                               "and '6 out of 10' laws.  Losses which do not comply with these laws should be "
                               "ring-fenced.  ")
                    + QStringLiteral("If you claim a loss then SARS will grant it.  If you have other normal income as well "
                                     "then the loss will be offset against normal income and could result in a refund of "
                                     "PAYE from ")
                    + QStringLiteral("normal income.  In certain cases where an entity is closed down after not having made "
                                     "a profit and losses have been claimed, SARS has been known to come after the taxpayer "
                                     "and the ")
                    + QStringLiteral("results have not been pretty.")};
    default:
        return {};
    }
}

} // namespace rz::pages
