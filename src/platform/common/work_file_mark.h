#pragma once
// Every work file the program writes beside a file before it takes that
// file's name (a small file rewritten whole, an exported PDF) is named
// ".<name>.redozozav-part-XXXXXX": hidden, after the file it becomes, with a
// mark no one else writes. A name of the same shape without the mark
// (".notes.bak", an editor's ".report.txt.swp") is the user's, whatever
// stands beside it, and is never removed.
#include <QString>

namespace rz {

// "<folder of file>/.<name>.redozozav-part-XXXXXX", the Xs for QTemporaryFile
// to fill.
QString MarkedWorkFileTemplate(const QString &file);

// The same with the Xs filled at random, for a file made with O_EXCL.
QString MarkedWorkFileName(const QString &file);

// True when `fileName` (a name without its folder) bears the mark; given
// `of`, the name of the file it was written for, only a work file of that
// file.
bool IsMarkedWorkFileName(const QString &fileName, const QString &of = {});

} // namespace rz
