#pragma once
// How a column of the schema routines is declared in the database file.
#include <QString>

namespace rz::MDBFunction {

// The column's definition for CREATE TABLE / ADD COLUMN: quoted name,
// declared type, default and NOT NULL from the flag; empty for an unknown
// type code. Text compares without case, as the general sort order does.
QString ColumnDefinition(const QString &name, int type, int size, int flag);

// The default a flag gives (and makes the column required), or -1.
int DefaultForFlag(int flag);

// The type code of a declared type as ColumnDefinition writes it, or 0.
int TypeCodeOfDeclaration(const QString &declared);
// The text length of a declared Text type, or 0.
int SizeOfDeclaration(const QString &declared);

} // namespace rz::MDBFunction
