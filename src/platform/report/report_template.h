#pragma once
// A report template: a text file of our own declarative format that says
// which print tables a printout reads and how its bands lay them out. It can
// name tables and columns only; it holds no path and no SQL. The format is
// described in resources/reports/README.md.
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace rz::report {

enum class Align { Left, Center, Right };

// A column, with its table when the template names one ("ShortSum.Income").
// Without a table it is a column of the table the band runs over.
struct FieldRef {
    QString table;
    QString column;
    bool qualified() const { return !table.isEmpty(); }
    QString text() const { return qualified() ? table + '.' + column : column; }
};

struct Condition {
    enum class Op { Truthy, Eq, Ne, Lt, Gt, Le, Ge };
    bool active = false;
    bool negate = false; // "unless"
    FieldRef field;
    Op op = Op::Truthy;
    QString value;
};

struct TextStyle {
    double size = 0; // points; 0 takes the report's font size
    bool bold = false;
    bool italic = false;
};

struct Item {
    enum class Kind { Text, Field, Sum, Count };
    Kind kind = Kind::Text;
    QString literal;  // Text: may hold {page}, {pages} and {date}
    FieldRef field;   // Field, Sum, Count (Count may leave it empty)
    double x = 0;     // mm from the left margin
    double width = -1; // mm; -1 runs to the right margin
    Align align = Align::Left;
    TextStyle style;
    bool wrap = false;
    QString format;   // a mask such as "# ### ##0.00", or date, yesno
    bool blankZero = false;
    // A figure beyond the largest a result shows prints "Amount too large to
    // display" in its place, over the items to its right in its row.
    bool tooLarge = false;
    Condition when;
    int line = 0;
};

struct Row {
    enum class Kind { Items, Rule, Space, HeadFoot, NewPage };
    Kind kind = Kind::Items;
    QList<Item> items;
    Condition when;
    // In a [detail] band: the row prints only for the at-th row of its group
    // (the table when there is no group), or for the from-th row and those
    // after it; 0 leaves the place unasked. Counted from 1.
    int at = 0, from = 0;
    // Rule
    double x = 0, width = -1, weight = 0.5; // weight in points
    bool doubleRule = false;
    // Space
    double height = 0; // mm
    // HeadFoot: the four lines of the HeadFoot table, empty ones left out
    bool footerLines = false;
    Align align = Align::Center;
    TextStyle style;
    int line = 0;
};

struct Band {
    QList<Row> rows;
    bool repeat = false; // a detail or group header printed again on each page its rows run onto
    bool isEmpty() const { return rows.isEmpty(); }
};

struct Group {
    QString column;
    Band header, footer;
    int line = 0;
};

// The rows of one multi-row table in their stored order, with optional
// groups (outermost first) that break where the column's value changes.
struct Detail {
    QString table;
    Band header, rows, footer;
    QList<Group> groups;
    bool keepTogether = false; // each row's band on one page when it fits on one
};

struct Template {
    QString source;      // file name, for messages
    QString title;
    QString database = "CRYSPRIN.mdb";
    QSizeF paperMm{210, 297};
    QMarginsF marginsMm{15, 15, 15, 15};
    QString fontFamily = "DejaVu Sans";
    double fontSize = 9;
    Band pageHeader, pageFooter, reportHeader, reportFooter;
    QList<Detail> details;

    double contentWidthMm() const { return paperMm.width() - marginsMm.left() - marginsMm.right(); }
    // Every table the template reads, as it spells them, without repeats.
    QStringList tables() const;
    bool usesHeadFoot() const;
};

struct ParseResult {
    std::optional<Template> tmpl;
    QString error; // "Sample.rpt, line 12: ..." when tmpl is empty
};

ParseResult ParseTemplate(const QString &text, const QString &sourceName);
ParseResult LoadTemplateFile(const QString &path);

} // namespace rz::report
