#pragma once
// The hand-worked assessment the engine tests, the display tests and the
// benchmark share: local income 100000, local interest 40000, foreign
// dividends 9000 with a 4112 credit of 300, donations 20000, local tax paid
// 10000. Worked by hand it gives taxable income 108180, tax 19472.40 and
// 9172.40 due by the estate.
#include "engine/redozozav_engine.h"

inline void SetWorkedExampleInputs()
{
    using rz::g;
    g.gSurname = QStringLiteral("Smith");
    g.gPERS2 = QStringLiteral("J");
    g.gLocIncome = 100000;
    g.gINC4A = 40000;
    g.gINC4B = 9000;
    g.gTP6D = 300;
    g.gDED3 = 20000;
    g.gLocTaxPaid = 10000;
}
