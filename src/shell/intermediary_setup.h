#pragma once
// The intermediary's details (initials, surname, code): three variables
// while the program runs and one row of the main database's
// VHIntermediarySetup table. The table never holds more than one row: the
// first store adds it, every later store edits it.
#include <QString>

namespace rz {

extern QString gIntermediaryInitials;
extern QString gIntermediarySurname;
extern QString gIntermediaryCode;

inline constexpr const char *kIntermediaryTable = "VHIntermediarySetup";
inline constexpr const char *kIntermediaryInitialsColumn = "Intermediary Initials";
inline constexpr const char *kIntermediarySurnameColumn = "Intermediary Surname";
inline constexpr const char *kIntermediaryCodeColumn = "Intermediary Code";
inline constexpr int kIntermediaryInitialsSize = 20;
inline constexpr int kIntermediarySurnameSize = 50;
inline constexpr int kIntermediaryCodeSize = 15;

inline constexpr const char *kIntermediaryPrompt =
    "Please enter your Intermediary Details ie: Initials, Surname and Code on the Intermediary Setup Window.";
inline constexpr const char *kIntermediaryConfirm = "Changes will now be saved!";
inline constexpr const char *kIntermediaryConfirmTitle = "Intermediary Setup !";
inline constexpr const char *kIntermediaryFailedTitle = "Intermediary Setup Failed !";

enum class StoredIntermediary { Loaded, None, Unreadable };

// Reads the stored row (its first row) into the three variables (Null as
// ""). None: the table is empty; the variables are left as they are.
// Unreadable: the database or table cannot be read (why says why).
StoredIntermediary LoadIntermediaryDetails(QString *why = nullptr);

// Writes the three variables into the one row, adding it when the table is
// empty; one transaction. Empty when stored, else why not.
QString StoreIntermediaryDetails();

// Start-up: loads the stored details; when none are stored, asks the user
// to enter them and opens the setup window.
void VH_Intermediary_Setup();
// The menu item: the setup window, placed and shown.
void VHIntermediarySetup_Click();

} // namespace rz
