#pragma once
// Shared fixture for the database layer's tests: a temporary folder per test
// and small helpers to read a file's bytes and catch error numbers.
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "support/qt_printers.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rz::db::testing {

class DbTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }

    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    static void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir_;
};

} // namespace rz::db::testing

// EXPECT that a statement throws DbError with the given number.
#define EXPECT_DB_ERROR(number, statement) EXPECT_EQ((number), ::rz::db::ErrorNumberOf([&] { statement; }))
