#pragma once
// Work files the program writes outside its own folder (a backup's part
// copy on the medium, the hidden file an export is written to before it
// takes its name) are noted, by the file they become, in a list beside the
// program before they are made and taken off it once done. A start cut
// short leaves the note, and the next start clears what the work left
// where it can reach it.
#include <QString>
#include <QStringList>

#include <utility>

namespace rz {

inline constexpr const char *kWorkFileRegisterName = "WorkFiles.lst";

// The work files made for `target`: the hidden ones bearing the program's
// mark beside it (work_file_mark.h). Empty when the
// list is on the disk as it should be; else why it may not be ("the list of
// work files ... may not be safely on the disk: ...").
QString NoteWorkFilesFor(const QString &target);
QString ForgetWorkFilesFor(const QString &target);

// Removes the work files of every target noted (ordinary files only,
// bearing the mark), and forgets the targets whose folder could be reached.
// Returns the files removed. A "<target>.part" beside one bears no mark:
// it is never removed here, only listed in `partCopies` (when given) for
// the caller to judge.
QStringList ClearNotedWorkFiles(QStringList *partCopies = nullptr);

// A file set aside at start under a name of its own (a work file that may
// hold rows its database lacks) is noted before it takes that name and
// taken off once the user has been told of it, so that a start stopped
// between the two names it at the next start. False when the note could
// not be written: the file is then better left under its own name.
inline constexpr const char *kKeptFileRegisterName = "KeptFiles.lst";
// `from`, when given, is the file's old name, noted with it: only a file
// whose own old and new names were noted together is ever moved to the new
// one after a run was cut short.
// `error` (given) gets why not: an errno, or a small file's own failure
// (SmallFileWriteFailure words both).
bool NoteKeptFile(const QString &file, const QString &from = {}, int *error = nullptr);
QStringList KeptFilesNotTold();
// The noted files with the old names noted with them (empty when none was).
QList<std::pair<QString, QString>> KeptFilesNotToldFrom();
void ForgetKeptFiles(const QStringList &files);

} // namespace rz
