#pragma once
// The path files beside the program that remember where an import's source
// database lives: one record, the path in double quotes followed by CR LF.
#include "import/import_source.h"

#include <QString>

#include <optional>

namespace rz::import {

// "ZN2019Path.Dll" for last year's file, "QY2020Path.Dll" for the sister's.
QString PathFileName(SourceKind kind);
// The file in the program's folder.
QString PathFilePath(SourceKind kind);

// The path the file holds; empty when there is no file or it cannot be read.
std::optional<QString> ReadPathFile(const QString &file);
// Writes the path; a path holding a double quote or a line break cannot be
// stored in the record and is not written (false). A write that fails
// leaves the file as it was (false); `why` then says what stopped it.
bool WritePathFile(const QString &file, const QString &path, QString *why = nullptr);

} // namespace rz::import
