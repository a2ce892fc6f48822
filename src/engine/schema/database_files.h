#pragma once
// The names of the main and settings databases, which live beside the
// program. Each name has this one spelling: the file system is
// case-sensitive.
#include <QString>

namespace rz {

inline constexpr const char *kMainDbFileName = "ZNVadid2020.Mdb";
inline constexpr const char *kSettingsDbFileName = "SETTINGS.Mdb";

// Full paths of the two files in the program's folder.
QString MainDbPathBesideProgram();
QString SettingsDbPathBesideProgram();

} // namespace rz
