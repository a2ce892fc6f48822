#pragma once
// The default tax practitioner kept for all assessments in the one row of the
// main database's options table DefInvOpt (columns PractNo,
// PracTelNoDialCode, txtPracTelNo).
#include <QString>

namespace rz::pages {

struct DefaultPractitioner {
    QString practNo;
    QString dialCode;
    QString telNo;
};

struct SaveOutcome {
    bool ok = false;
    QString error; // in words, for a message box, when !ok
};

// Reads the row; empty columns (and a missing row) give empty texts.
// Throws rz::db::DbError when the file or table cannot be read.
DefaultPractitioner ReadDefaultPractitioner(const QString &mainDbPath);

// Writes the three columns into the row, adding the row when the table has
// none; the other columns keep their values. One transaction: on failure the
// file is as it was and the outcome says why.
SaveOutcome SaveDefaultPractitioner(const QString &mainDbPath, const DefaultPractitioner &value);

// The default practitioner held in memory (gDefPractNo, gDefPracTelNoDialCode,
// gDefPracTelNo) saved to the main database at gMainDbPath.
SaveOutcome SaveDefaultPractitionerFromVariables();

} // namespace rz::pages
