// Every shipped template gives each item of a row a box of its own: no two
// items that can print together share any width, and none reaches past the
// right margin. Together with the layout setting an over-wide line smaller
// until it fits its box, no column ever prints over another.
#include "platform/report/report_template.h"

#include <QDir>
#include <gtest/gtest.h>

namespace rz::report {
namespace {

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// True when the two conditions can never hold for the same row.
bool Exclusive(const Condition &a, const Condition &b)
{
    if (!a.active || !b.active || !SameName(a.field.text(), b.field.text())) return false;
    using Op = Condition::Op;
    const bool sameValue = SameName(a.value, b.value);
    if (a.op == b.op && sameValue && a.negate != b.negate) return true;
    if (a.negate || b.negate) return false;
    if (a.op == Op::Eq && b.op == Op::Eq) return !sameValue;
    return sameValue && ((a.op == Op::Eq && b.op == Op::Ne) || (a.op == Op::Ne && b.op == Op::Eq));
}

QStringList ClashesIn(const Template &t, const Band &band)
{
    QStringList found;
    const double content = t.contentWidthMm();
    for (const Row &row : band.rows) {
        for (int i = 0; i < row.items.size(); ++i) {
            const Item &a = row.items[i];
            const double aRight = a.x + (a.width < 0 ? content - a.x : a.width);
            if (aRight > content + 0.01)
                found << QString("line %1 reaches %2 mm past the right margin").arg(a.line).arg(aRight - content);
            for (int j = i + 1; j < row.items.size(); ++j) {
                const Item &b = row.items[j];
                const double bRight = b.x + (b.width < 0 ? content - b.x : b.width);
                if (Exclusive(a.when, b.when)) continue;
                if (aRight <= b.x + 0.01 || bRight <= a.x + 0.01) continue;
                found << QString("lines %1 and %2 share a width").arg(a.line).arg(b.line);
            }
        }
    }
    return found;
}

TEST(ShippedTemplates, NoTwoItemsOfARowShareAWidth)
{
    const QDir program(REDOZOZAV_PROGRAM_DIR);
    const QStringList names = program.entryList({"*.rpt"}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 30);
    for (const QString &name : names) {
        const ParseResult parsed = LoadTemplateFile(program.filePath(name));
        ASSERT_TRUE(parsed.tmpl) << parsed.error.toStdString();
        const Template &t = *parsed.tmpl;
        QStringList clashes;
        for (const Band *b : {&t.pageHeader, &t.pageFooter, &t.reportHeader, &t.reportFooter}) clashes << ClashesIn(t, *b);
        for (const Detail &d : t.details) {
            for (const Band *b : {&d.header, &d.rows, &d.footer}) clashes << ClashesIn(t, *b);
            for (const Group &g : d.groups) clashes << ClashesIn(t, g.header) << ClashesIn(t, g.footer);
        }
        EXPECT_EQ(clashes, QStringList()) << name.toStdString();
    }
}

} // namespace
} // namespace rz::report
