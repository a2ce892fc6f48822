#pragma once
// A repair cut short where the main database's name no longer held a file
// (as older versions of the program could leave it, or a file step that
// failed): its finished work file or its damaged copy is put back, the
// most complete of them, and the user told; a new, empty database is never
// made over them.
#include <QString>

#include <optional>

namespace rz {

// Nothing when the main database is missing and no finished repair work
// file or damaged copy lies beside its name; else whether start-up goes on
// (a file was put back in the main database's place; the user was told).
std::optional<bool> PutBackInterruptedRepair(const QString &mainDbPath);

} // namespace rz
