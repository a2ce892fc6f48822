#include "pages/default_practitioner.h"

#include "engine/assessment_variables.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

namespace rz::pages {

namespace {
const QString kTable = QStringLiteral("DefInvOpt");
const QString kPractNo = QStringLiteral("PractNo");
const QString kDialCode = QStringLiteral("PracTelNoDialCode");
const QString kTelNo = QStringLiteral("txtPracTelNo");
} // namespace

DefaultPractitioner ReadDefaultPractitioner(const QString &mainDbPath)
{
    db::Database database = db::Database::open(mainDbPath);
    db::TableCursor table = database.openTable(kTable);
    DefaultPractitioner result;
    if (table.recordCount() == 0) return result;
    table.moveFirst();
    result.practNo = table.textOrEmpty(kPractNo);
    result.dialCode = table.textOrEmpty(kDialCode);
    result.telNo = table.textOrEmpty(kTelNo);
    return result;
}

SaveOutcome SaveDefaultPractitioner(const QString &mainDbPath, const DefaultPractitioner &value)
{
    try {
        db::Database database = db::Database::open(mainDbPath);
        database.inTransaction([&] {
            db::TableCursor table = database.openTable(kTable);
            if (table.recordCount() == 0) {
                table.addNew();
            } else {
                table.moveFirst();
                table.edit();
            }
            table.setValue(kPractNo, value.practNo);
            table.setValue(kDialCode, value.dialCode);
            table.setValue(kTelNo, value.telNo);
            table.update();
        });
        database.close();
        return {true, {}};
    } catch (const db::DbError &e) {
        return {false, QStringLiteral("The default tax practitioner details could not be saved in %1 (error %2: %3).")
                           .arg(mainDbPath)
                           .arg(e.number)
                           .arg(e.text)};
    }
}

SaveOutcome SaveDefaultPractitionerFromVariables()
{
    return SaveDefaultPractitioner(g.gMainDbPath, {g.gDefPractNo, g.gDefPracTelNoDialCode, g.gDefPracTelNo});
}

} // namespace rz::pages
