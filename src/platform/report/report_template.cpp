/*
 * Parses a report template's text into a Template, one line at a time. Each unindented [..] line
 * opens a section chosen by openSection. [report] lines are name = value settings, other lines
 * become rows of the open band, and indented lines add items to the last "row" line. Every error
 * is thrown as a Failure carrying its line number and is caught only in ParseTemplate, which turns
 * it into one message naming the file and line and returns no partial template. After all lines
 * are read, checkRefs and a newpage check validate each band by where it stands. Template::tables
 * and usesHeadFoot walk the finished bands.
 */
#include "platform/report/report_template.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>

namespace rz::report {

namespace {

// Thrown by every parser below and caught only in ParseTemplate. line is 1-based, and what is
// lower case with no final stop, because ParseTemplate adds the file, the line and the stop.
struct Failure {
    int line;
    QString what;
};

// Splits a line into words on blanks outside "quotes" and [brackets];
// quotes are dropped, \" and \\ stand for themselves; # outside them ends
// the line.
QStringList tokenize(const QString &line, int lineNo)
{
    QStringList out;
    QString current;
    // started marks a word that has begun even while it is still empty, so "" yields an empty word
    // rather than nothing.
    bool inQuote = false, inBracket = false, started = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inQuote) {
            // Inside quotes a backslash takes the next character literally; a backslash that is
            // the last character of the line is kept as itself.
            if (c == '\\' && i + 1 < line.size()) current += line[++i];
            else if (c == '"') inQuote = false;
            else current += c;
            continue;
        }
        // A quote may open in the middle of a word: ab"c d" gives the single word abc d.
        if (c == '"') { inQuote = true; started = true; continue; }
        if (inBracket) {
            if (c == ']') inBracket = false;
            // Brackets stay in the word, unlike quotes, so parseName can tell [Order Date] from a
            // plain name; blanks and # inside the brackets are kept.
            current += c;
            continue;
        }
        if (c == '[') { inBracket = true; current += c; started = true; continue; }
        // A # outside quotes and brackets ends the line, so a comment may follow the words.
        if (c == '#') break;
        if (c.isSpace()) {
            if (started) out << current;
            current.clear();
            started = false;
            continue;
        }
        current += c;
        started = true;
    }
    // A quote or bracket still open at the end of the line is an error; it never runs on into the
    // next line.
    if (inQuote) throw Failure{lineNo, "a quoted text is not closed"};
    if (inBracket) throw Failure{lineNo, "a [name] is not closed"};
    if (started) out << current;
    return out;
}

bool isPlainName(const QString &s)
{
    // Static, so the pattern is built once. A plain name starts with a letter or underscore:
    // Amount and _x1 match, 2nd does not.
    static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
    return plain.match(s).hasMatch();
}

// One name: plain, or anything but ] and control characters inside [ ].
QString parseName(const QString &s, int line)
{
    // size > 2 rejects "[]", which falls through to isPlainName and fails there.
    if (s.startsWith('[') && s.endsWith(']') && s.size() > 2) {
        const QString inner = s.mid(1, s.size() - 2);
        // Inner brackets are refused, so the word [a]b] cannot pass as one name.
        for (const QChar c : inner)
            if (c == '[' || c == ']' || c.category() == QChar::Other_Control)
                throw Failure{line, QString("\"%1\" is not a table or column name").arg(s)};
        return inner;
    }
    if (!isPlainName(s)) throw Failure{line, QString("\"%1\" is not a table or column name (write [%1] for a name "
                                                     "with blanks or signs)").arg(s)};
    return s;
}

FieldRef parseRef(const QString &s, int line)
{
    // Split on the first dot outside brackets.
    bool inBracket = false;
    // A dot inside brackets belongs to the name, so [Sales.Q1].Amount splits after the ]. Only the
    // first outside dot counts: A.B.C gives table A and column B.C, which parseName then refuses.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '[') inBracket = true;
        else if (s[i] == ']') inBracket = false;
        else if (s[i] == '.' && !inBracket) return {parseName(s.left(i), line), parseName(s.mid(i + 1), line)};
    }
    // With no dot the result is a bare column with an empty table, which checkRefs allows only in
    // detail and group bands.
    return {QString(), parseName(s, line)};
}

double parseNumber(const QString &s, const QString &what, int line, double min, double max)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || v < min || v > max)
        throw Failure{line, QString("%1 must be a number from %2 to %3, not \"%4\"").arg(what).arg(min).arg(max).arg(s)};
    return v;
}

Align parseAlign(const QString &s, int line)
{
    // Matched case-insensitively, and both spellings of center are accepted.
    const QString v = s.toLower();
    if (v == "left") return Align::Left;
    if (v == "right") return Align::Right;
    if (v == "center" || v == "centre") return Align::Center;
    throw Failure{line, QString("align must be left, center or right, not \"%1\"").arg(s)};
}

Condition parseCondition(const QString &s, bool negate, int line)
{
    // The lazy first group, together with the alternation order, tries two-character operators
    // before one-character ones, so "Qty <= 5" splits as Qty, <= and 5 rather than Qty, < and =5.
    static const QRegularExpression form(R"(^\s*(.+?)\s*(<=|>=|!=|<>|=|<|>)\s*(.*?)\s*$)");
    Condition c;
    c.active = true;
    c.negate = negate;
    const auto m = form.match(s);
    // With no operator the whole text names the column, and op and value are not set.
    if (!m.hasMatch()) {
        c.field = parseRef(s.trimmed(), line);
        return c;
    }
    c.field = parseRef(m.captured(1), line);
    const QString op = m.captured(2);
    c.op = op == "=" ? Condition::Op::Eq
         : (op == "!=" || op == "<>") ? Condition::Op::Ne
         : op == "<" ? Condition::Op::Lt
         : op == ">" ? Condition::Op::Gt
         : op == "<=" ? Condition::Op::Le
                      : Condition::Op::Ge;
    c.value = m.captured(3);
    // One pair of single quotes around the value is dropped, so when=Status='Open' compares with
    // Open; a lone quote is kept.
    if (c.value.size() >= 2 && c.value.startsWith('\'') && c.value.endsWith('\''))
        c.value = c.value.mid(1, c.value.size() - 2);
    return c;
}

// Options shared by items, rows, rules and header lines. Each parser says
// which options it accepts; anything else is an error naming the option.
struct Options {
    // Keys are lower case, because applyOptions lowers each word's key before looking it up.
    QSet<QString> allowed;
    std::function<void(const QString &key, const QString &value, int line)> set;
};

// Each word from index from on is key or key=value, and the value is everything after the first =,
// so format=a=b gives a=b. Options apply in order, so a later one overrides an earlier one: left
// followed by align=right ends up right.
void applyOptions(const QStringList &words, qsizetype from, const Options &options, int line)
{
    for (qsizetype i = from; i < words.size(); ++i) {
        const QString &w = words[i];
        const qsizetype eq = w.indexOf('=');
        const QString key = (eq < 0 ? w : w.left(eq)).toLower();
        const QString value = eq < 0 ? QString() : w.mid(eq + 1);
        if (!options.allowed.contains(key))
            throw Failure{line, QString("unknown option \"%1\"").arg(w)};
        options.set(key, value, line);
    }
}

// Used by options that must carry =value; both a bare key and key= are refused.
void needValue(const QString &key, const QString &value, int line)
{
    if (value.isEmpty()) throw Failure{line, QString("%1 needs a value (%1=...)").arg(key)};
}

// Callers pass on every key their own lambda did not handle. A key other than bold, italic or size
// is ignored here without error.
void styleOption(TextStyle &style, const QString &key, const QString &value, int line)
{
    if (key == "bold") style.bold = true;
    else if (key == "italic") style.italic = true;
    else if (key == "size") { needValue(key, value, line); style.size = parseNumber(value, "size", line, 4, 72); }
}

Item parseItem(const QStringList &words, int line)
{
    Item item;
    item.line = line;
    // words is never empty, because parse skips empty lines before any parser runs.
    const QString kind = words[0].toLower();
    qsizetype next = 1;
    if (kind == "text") {
        item.kind = Item::Kind::Text;
        if (words.size() < 2) throw Failure{line, "text needs a quoted text: text \"Total\""};
        // tokenize has already stripped the quotes, so text Total and text "Total" give the same
        // literal; only a text of several words needs them.
        item.literal = words[1];
        next = 2;
    } else if (kind == "field" || kind == "sum") {
        item.kind = kind == "field" ? Item::Kind::Field : Item::Kind::Sum;
        // A second word holding = is an option and not a column, so field x=5 asks for a column.
        if (words.size() < 2 || words[1].contains('='))
            throw Failure{line, QString("%1 needs a column: %1 Amount or %1 Table.Amount").arg(kind)};
        item.field = parseRef(words[1], line);
        next = 2;
    } else if (kind == "count") {
        item.kind = Item::Kind::Count;
        // The table is optional. A second word that is an option, or a bare align or style word
        // from this list, is left for applyOptions, so count bold counts with no table.
        if (words.size() >= 2 && !words[1].contains('=') && !QSet<QString>{"bold", "italic", "left", "right", "center"}
                                                              .contains(words[1].toLower())) {
            // count takes a table: "count ItemisePrint".
            const FieldRef ref = parseRef(words[1], line);
            // An unqualified name here is a table, not a column, so it moves into the table slot:
            // count Orders gives table Orders and no column. Table.Column is kept as written.
            item.field = ref.qualified() ? ref : FieldRef{ref.column, QString()};
            next = 2;
        }
    } else {
        throw Failure{line, QString("\"%1\" is not something a band can hold (text, field, sum, count, row, rule, "
                                    "space, headfoot, newpage)").arg(words[0])};
    }
    Options opts;
    opts.allowed = {"x", "w", "align", "left", "right", "center", "bold", "italic", "size", "wrap",
                    "format", "blankzero", "toolarge", "when", "unless"};
    // Captures item by reference; it runs only inside applyOptions below, while item is still
    // alive.
    opts.set = [&item](const QString &key, const QString &value, int ln) {
        if (key == "x") { needValue(key, value, ln); item.x = parseNumber(value, "x", ln, 0, 1000); }
        else if (key == "w") { needValue(key, value, ln); item.width = parseNumber(value, "w", ln, 1, 1000); }
        else if (key == "align") item.align = parseAlign(value, ln);
        else if (key == "left" || key == "right" || key == "center") item.align = parseAlign(key, ln);
        else if (key == "wrap") item.wrap = true;
        else if (key == "format") { needValue(key, value, ln); item.format = value; }
        else if (key == "blankzero") item.blankZero = true;
        else if (key == "toolarge") item.tooLarge = true;
        else if (key == "when" || key == "unless") {
            needValue(key, value, ln);
            item.when = parseCondition(value, key == "unless", ln);
        } else styleOption(item.style, key, value, ln);
    };
    applyOptions(words, next, opts, line);
    // Checked after all options, so format is refused on a text wherever it stands on the line.
    if (item.kind == Item::Kind::Text && !item.format.isEmpty())
        throw Failure{line, "a text has no format; format belongs to field and sum"};
    return item;
}

Row parseRowLine(const QStringList &words, int line)
{
    Row row;
    row.line = line;
    const QString kind = words[0].toLower();
    if (kind == "rule") {
        row.kind = Row::Kind::Rule;
        Options opts;
        opts.allowed = {"x", "w", "weight", "double", "when", "unless"};
        opts.set = [&row](const QString &key, const QString &value, int ln) {
            if (key == "x") { needValue(key, value, ln); row.x = parseNumber(value, "x", ln, 0, 1000); }
            else if (key == "w") { needValue(key, value, ln); row.width = parseNumber(value, "w", ln, 1, 1000); }
            else if (key == "weight") { needValue(key, value, ln); row.weight = parseNumber(value, "weight", ln, 0.1, 5); }
            else if (key == "double") row.doubleRule = true;
            else { needValue(key, value, ln); row.when = parseCondition(value, key == "unless", ln); }
        };
        applyOptions(words, 1, opts, line);
    } else if (kind == "space") {
        row.kind = Row::Kind::Space;
        // The height is in mm, from 0 to 200, and space 0 is accepted.
        if (words.size() != 2) throw Failure{line, "space needs one height in mm: space 4"};
        row.height = parseNumber(words[1], "space", line, 0, 200);
    } else if (kind == "newpage") {
        row.kind = Row::Kind::NewPage;
        if (words.size() != 1) throw Failure{line, "newpage takes nothing more"};
    } else if (kind == "headfoot") {
        row.kind = Row::Kind::HeadFoot;
        if (words.size() < 2 || (words[1].toLower() != "header" && words[1].toLower() != "footer"))
            throw Failure{line, "headfoot needs header or footer: headfoot header"};
        // Any second word other than header or footer was refused above, so anything not footer
        // here is header.
        row.footerLines = words[1].toLower() == "footer";
        Options opts;
        opts.allowed = {"align", "left", "right", "center", "bold", "italic", "size"};
        opts.set = [&row](const QString &key, const QString &value, int ln) {
            if (key == "align") row.align = parseAlign(value, ln);
            else if (key == "left" || key == "right" || key == "center") row.align = parseAlign(key, ln);
            else styleOption(row.style, key, value, ln);
        };
        applyOptions(words, 2, opts, line);
    } else if (kind == "row") {
        row.kind = Row::Kind::Items;
        Options opts;
        opts.allowed = {"when", "unless", "at", "from"};
        opts.set = [&row](const QString &key, const QString &value, int ln) {
            // Every row option needs a value, so a bare "row when" is an error.
            needValue(key, value, ln);
            // at and from are cut to whole numbers after the range check, so at=2.7 gives 2.
            // checkRefs accepts them only in a [detail Table] section.
            if (key == "at") row.at = int(parseNumber(value, "at", ln, 1, 1000000));
            else if (key == "from") row.from = int(parseNumber(value, "from", ln, 1, 1000000));
            else row.when = parseCondition(value, key == "unless", ln);
        };
        // A row line holds only options. Its items come from the indented lines under it, which
        // parse appends through openRow.
        applyOptions(words, 1, opts, line);
    } else {
        // Any other first word is a single item that forms a row of its own, as in text "Total"
        // bold.
        row.kind = Row::Kind::Items;
        row.items << parseItem(words, line);
    }
    return row;
}

// Report holds settings only. The other values decide which references checkRefs accepts in a
// band.
enum class Where { Report, Page, ReportBand, DetailTable, Group };

// What a section header names, and which band its lines fill.
struct Section {
    Where where = Where::Report;
    // Points into the Template given to openSection, and is null only for [report].
    Band *band = nullptr;
    Detail *detail = nullptr; // for detail and group sections
    int line = 0;
};

// The key is matched case-insensitively. parse has already removed the value's surrounding quotes
// and any trailing comment.
void setReportKey(Template &t, const QString &key, const QString &value, int line)
{
    const QString k = key.toLower();
    if (k == "title") {
        t.title = value;
    } else if (k == "database") {
        // A plain file name beside the template: no folder, no way out of it.
        static const QRegularExpression fileName(R"(^[A-Za-z0-9_ -]+\.[A-Za-z]{2,4}$)");
        // The pattern allows only letters, digits, underscore, blank and hyphen before a single
        // dot and a 2 to 4 letter extension, so a slash, a second dot or .. cannot match.
        if (!fileName.match(value).hasMatch())
            throw Failure{line, QString("database must be a file name beside the template, such as CRYSPRIN.mdb, "
                                        "not \"%1\"").arg(value)};
        t.database = value;
    } else if (k == "paper") {
        // The value is lowered and split on blanks, so "A4   Landscape" gives a4 and landscape;
        // any words after the second are ignored.
        const QStringList w = value.toLower().split(' ', Qt::SkipEmptyParts);
        if (w.isEmpty()) throw Failure{line, "paper needs a size: paper = A4 portrait"};
        QSizeF size;
        // Sizes are width by height in mm for portrait; landscape swaps them, so A4 landscape is
        // 297 by 210.
        if (w[0] == "a4") size = {210, 297};
        else if (w[0] == "letter") size = {215.9, 279.4};
        else if (w[0] == "legal") size = {215.9, 355.6};
        else throw Failure{line, QString("paper must be A4, Letter or Legal, not \"%1\"").arg(w[0])};
        if (w.size() > 1 && w[1] == "landscape") size.transpose();
        else if (w.size() > 1 && w[1] != "portrait")
            throw Failure{line, QString("paper is portrait or landscape, not \"%1\"").arg(w[1])};
        t.paperMm = size;
    } else if (k == "margins") {
        const QStringList w = value.split(' ', Qt::SkipEmptyParts);
        if (w.size() != 4) throw Failure{line, "margins needs four numbers in mm: left top right bottom"};
        // The order is left, top, right, bottom, as QMarginsF takes them, and each margin is 0 to
        // 100 mm.
        t.marginsMm = QMarginsF(parseNumber(w[0], "margin", line, 0, 100), parseNumber(w[1], "margin", line, 0, 100),
                                parseNumber(w[2], "margin", line, 0, 100), parseNumber(w[3], "margin", line, 0, 100));
    } else if (k == "font") {
        // The size is the last blank-separated word, so the family may contain blanks: "DejaVu
        // Sans 9" gives family DejaVu Sans and size 9.
        const qsizetype space = value.lastIndexOf(' ');
        if (space <= 0) throw Failure{line, "font needs a family and a size: font = DejaVu Sans 9"};
        t.fontFamily = value.left(space).trimmed();
        t.fontSize = parseNumber(value.mid(space + 1), "font size", line, 4, 72);
    } else {
        throw Failure{line, QString("unknown setting \"%1\" (title, database, paper, margins, font)").arg(key)};
    }
}

Section openSection(Template &t, const QString &header, int line)
{
    // header is the text between the outer brackets. Tokenizing it keeps a bracketed name as one
    // word: detail [Order Lines] header gives three words.
    const QStringList w = tokenize(header, line);
    const QString kind = w.value(0).toLower();
    Section s;
    s.line = line;
    // is compares the whole header word for word, case-insensitively, so [Page  Header] matches
    // and [page header x] does not.
    auto is = [&w](std::initializer_list<const char *> words) {
        if (w.size() != qsizetype(words.size())) return false;
        qsizetype i = 0;
        for (const char *word : words)
            if (w[i++].toLower() != word) return false;
        return true;
    };
    // [report] on its own is the settings section and has no band.
    if (is({"report"})) { s.where = Where::Report; return s; }
    if (is({"page", "header"})) { s.where = Where::Page; s.band = &t.pageHeader; return s; }
    if (is({"page", "footer"})) { s.where = Where::Page; s.band = &t.pageFooter; return s; }
    if (is({"report", "header"})) { s.where = Where::ReportBand; s.band = &t.reportHeader; return s; }
    if (is({"report", "footer"})) { s.where = Where::ReportBand; s.band = &t.reportFooter; return s; }
    if (kind == "detail" && (w.size() == 2 || w.size() == 3)) {
        const QString table = parseName(w[1], line);
        Detail *d = nullptr;
        // Table names compare case-insensitively, and the duplicate check below keeps at most one
        // Detail per table.
        for (Detail &existing : t.details)
            if (existing.table.compare(table, Qt::CaseInsensitive) == 0) d = &existing;
        if (w.size() == 2) {
            if (d) throw Failure{line, QString("[detail %1] stands twice").arg(table)};
            // A new Detail holds only its table name, with everything else empty or false; later
            // group and keep lines fill it in.
            t.details.append(Detail{table, {}, {}, {}, {}, false});
            d = &t.details.last();
            s.band = &d->rows;
        } else {
            // Header and footer sections may come in either order, but only after [detail T] has
            // created the Detail.
            if (!d) throw Failure{line, QString("[detail %1 %2] must follow [detail %1]").arg(table, w[2])};
            const QString part = w[2].toLower();
            if (part == "header") s.band = &d->header;
            else if (part == "footer") s.band = &d->footer;
            else throw Failure{line, QString("a detail section is [detail T], [detail T header] or [detail T footer]")};
        }
        s.where = Where::DetailTable;
        s.detail = d;
        return s;
    }
    if (kind == "group" && w.size() == 3) {
        // A group section always belongs to the most recently opened detail, whatever table came
        // before it.
        if (t.details.isEmpty()) throw Failure{line, "a [group] section must follow the [detail] it groups"};
        Detail *d = &t.details.last();
        const QString column = parseName(w[1], line);
        Group *g = nullptr;
        for (Group &existing : d->groups)
            if (existing.column.compare(column, Qt::CaseInsensitive) == 0) g = &existing;
        // The group must already be declared by a "group Column" line in that detail's body, so
        // group sections come after that line.
        if (!g) throw Failure{line, QString("[detail %1] has no line \"group %2\"").arg(d->table, column)};
        const QString part = w[2].toLower();
        if (part == "header") s.band = &g->header;
        else if (part == "footer") s.band = &g->footer;
        else throw Failure{line, "a group section is [group Column header] or [group Column footer]"};
        s.where = Where::Group;
        s.detail = d;
        return s;
    }
    // header is not lowered, so the message shows the section as it was written.
    throw Failure{line, QString("unknown section [%1]").arg(header)};
}

// Checks names that only make sense inside a detail.
void checkRefs(const Band &band, Where where)
{
    const bool inDetail = where == Where::DetailTable || where == Where::Group;
    auto check = [&](const FieldRef &ref, int line, const char *what) {
        // An unqualified column is accepted only in detail and group bands; page and report bands
        // must name its table.
        if (!ref.column.isEmpty() && !ref.qualified() && !inDetail)
            throw Failure{line, QString("%1 %2 needs its table here: Table.%2").arg(what, ref.column)};
    };
    for (const Row &row : band.rows) {
        // at and from are refused even in group bands, which inDetail alone would let through.
        if ((row.at || row.from) && where != Where::DetailTable)
            throw Failure{row.line, "at= and from= count the rows of a [detail Table] section and stand only there"};
        if (row.when.active) check(row.when.field, row.line, "when");
        for (const Item &item : row.items) {
            if (item.kind == Item::Kind::Field) check(item.field, item.line, "field");
            if (item.kind == Item::Kind::Sum) check(item.field, item.line, "sum");
            // A count outside a detail must name its table itself.
            if (item.kind == Item::Kind::Count && !inDetail && !item.field.qualified())
                throw Failure{item.line, "count outside a detail needs a table: count Table"};
            if (item.when.active) check(item.when.field, item.line, "when");
        }
    }
}

Template parse(const QString &text, const QString &sourceName)
{
    Template t;
    t.source = sourceName;
    Section section;
    bool haveSection = false;
    Row *openRow = nullptr;
    // Splitting on \n, with the \r chopped below, reads both Unix and Windows line ends. lineNo is
    // 1-based for messages.
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i) + 1;
        QString raw = lines[i];
        if (raw.endsWith('\r')) raw.chop(1);
        // Tokenized first, so blank and comment-only lines are skipped, and an unclosed quote
        // fails even on a section line.
        const QStringList words = tokenize(raw, lineNo);
        if (words.isEmpty()) continue;
        const QString trimmed = raw.trimmed();
        // words is not empty, so raw has at least one character. A line that starts with any blank
        // counts as indented.
        const bool indented = raw.at(0).isSpace();
        // Only an unindented line that both starts with [ and ends with ] opens a section; an
        // indented one is read as an item.
        if (!indented && trimmed.startsWith('[') && trimmed.endsWith(']')) {
            section = openSection(t, trimmed.mid(1, trimmed.size() - 2), lineNo);
            haveSection = true;
            // A new section closes any open row, so indented lines can never reach a row above the
            // header.
            openRow = nullptr;
            continue;
        }
        if (!haveSection) throw Failure{lineNo, "the file must begin with a section such as [report]"};
        if (section.where == Where::Report) {
            const qsizetype eq = trimmed.indexOf('=');
            if (eq <= 0) throw Failure{lineNo, "a [report] line is a setting: name = value"};
            QString value = trimmed.mid(eq + 1).trimmed();
            // In a setting, a comment starts at " #". A value that begins with a quote keeps its
            // #, so a quoted title may contain one. The value is taken from the raw text, not from
            // the tokens.
            if (const qsizetype hash = value.indexOf(" #"); hash >= 0 && !value.startsWith('"')) value = value.left(hash).trimmed();
            // One pair of double quotes is removed and the blanks inside it are kept.
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
            setReportKey(t, trimmed.left(eq).trimmed(), value, lineNo);
            continue;
        }
        if (indented) {
            // openRow is set only by an unindented row line and cleared by every other unindented
            // line, so any indented depth adds to the same row.
            if (!openRow) throw Failure{lineNo, "an indented line belongs under a \"row\" line"};
            openRow->items << parseItem(words, lineNo);
            continue;
        }
        // repeat, keep and group set properties of the section rather than adding rows, and each
        // one closes any open row.
        if (words[0].toLower() == "repeat") {
            // repeat is accepted only when the band is, by address, the current detail's header or
            // one of its groups' headers.
            const bool header = section.band && section.detail &&
                                (section.band == &section.detail->header ||
                                 std::any_of(section.detail->groups.cbegin(), section.detail->groups.cend(),
                                             [&](const Group &g) { return section.band == &g.header; }));
            if (!header || words.size() != 1)
                throw Failure{lineNo, "\"repeat\" stands alone in a [detail Table header] or [group Column header]"};
            section.band->repeat = true;
            openRow = nullptr;
            continue;
        }
        if (words[0].toLower() == "keep") {
            // where is tested first, so detail is never followed when it is null. keep is allowed
            // only in the body of a [detail Table] section.
            if (section.where != Where::DetailTable || section.band != &section.detail->rows || words.size() != 1)
                throw Failure{lineNo, "\"keep\" stands alone in a [detail Table] section"};
            section.detail->keepTogether = true;
            openRow = nullptr;
            continue;
        }
        if (words[0].toLower() == "group") {
            if (section.where != Where::DetailTable || section.band != &section.detail->rows)
                throw Failure{lineNo, "\"group Column\" belongs in a [detail Table] section"};
            if (words.size() != 2) throw Failure{lineNo, "group needs one column: group Section"};
            // Groups are added in the order written. Their header and footer sections are opened
            // later by [group Column ...] lines, which openSection looks up here.
            section.detail->groups.append(Group{parseName(words[1], lineNo), {}, {}, lineNo});
            openRow = nullptr;
            continue;
        }
        // section.band is not null here: only [report] has no band, and its lines were handled
        // above.
        section.band->rows << parseRowLine(words, lineNo);
        // The pointer into band.rows stays valid while indented lines add items, because the band
        // gets no new row until the next unindented line, which resets openRow.
        openRow = words[0].toLower() == "row" ? &section.band->rows.last() : nullptr;
    }
    // References are checked only once the whole file has been read, because a band's position
    // decides what it may name.
    for (const Band *b : {&t.pageHeader, &t.pageFooter}) checkRefs(*b, Where::Page);
    for (const Band *b : {&t.reportHeader, &t.reportFooter}) checkRefs(*b, Where::ReportBand);
    for (const Detail &d : t.details) {
        checkRefs(d.header, Where::DetailTable);
        checkRefs(d.rows, Where::DetailTable);
        checkRefs(d.footer, Where::DetailTable);
        for (const Group &g : d.groups) {
            checkRefs(g.header, Where::Group);
            checkRefs(g.footer, Where::Group);
        }
    }
    // newpage is refused only in the page bands; report, detail and group bands may hold it.
    for (const Band *b : {&t.pageHeader, &t.pageFooter})
        for (const Row &r : b->rows)
            if (r.kind == Row::Kind::NewPage) throw Failure{r.line, "newpage cannot stand in a page header or footer"};
    return t;
}

// Duplicates are matched case-insensitively, and the first spelling seen is kept.
void addTable(QStringList &tables, const QString &name)
{
    for (const QString &t : tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return;
    tables << name;
}

// Only qualified references add a table; bare columns add nothing.
void addBandTables(QStringList &tables, const Band &band)
{
    for (const Row &row : band.rows) {
        if (row.when.field.qualified()) addTable(tables, row.when.field.table);
        for (const Item &item : row.items) {
            if (item.field.qualified()) addTable(tables, item.field.table);
            if (item.when.field.qualified()) addTable(tables, item.when.field.table);
        }
    }
}

bool bandUsesHeadFoot(const Band &band)
{
    for (const Row &row : band.rows)
        if (row.kind == Row::Kind::HeadFoot) return true;
    return false;
}

} // namespace

// Detail tables come first, in the order written, then tables named in page and report bands, then
// those named in detail and group bands; each table appears once.
QStringList Template::tables() const
{
    QStringList out;
    for (const Detail &d : details) addTable(out, d.table);
    for (const Band *b : {&pageHeader, &pageFooter, &reportHeader, &reportFooter}) addBandTables(out, *b);
    for (const Detail &d : details) {
        for (const Band *b : {&d.header, &d.rows, &d.footer}) addBandTables(out, *b);
        for (const Group &g : d.groups) {
            addBandTables(out, g.header);
            addBandTables(out, g.footer);
        }
    }
    return out;
}

// Returns true as soon as any band of any kind holds a headfoot row.
bool Template::usesHeadFoot() const
{
    for (const Band *b : {&pageHeader, &pageFooter, &reportHeader, &reportFooter})
        if (bandUsesHeadFoot(*b)) return true;
    for (const Detail &d : details) {
        for (const Band *b : {&d.header, &d.rows, &d.footer})
            if (bandUsesHeadFoot(*b)) return true;
        for (const Group &g : d.groups)
            if (bandUsesHeadFoot(g.header) || bandUsesHeadFoot(g.footer)) return true;
    }
    return false;
}

ParseResult ParseTemplate(const QString &text, const QString &sourceName)
{
    try {
        return {parse(text, sourceName), {}};
    } catch (const Failure &f) {
        return {std::nullopt, QString("%1, line %2: %3.").arg(sourceName).arg(f.line).arg(f.what)};
    }
}

ParseResult LoadTemplateFile(const QString &path)
{
    // Messages name only the file, never its folder.
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    // A missing path and a folder both give the not-found message, before any open is tried.
    if (!QFileInfo(path).isFile())
        return {std::nullopt, QString("The report template \"%1\" was not found in the program folder.").arg(name)};
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QString("The report template \"%1\" could not be read.").arg(name)};
    // The file is decoded as UTF-8, and the result holds either a Template or an error message.
    return ParseTemplate(QString::fromUtf8(file.readAll()), name);
}

} // namespace rz::report
