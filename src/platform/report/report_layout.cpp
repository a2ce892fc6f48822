#include "platform/report/report_layout.h"

#include "platform/common/number_format.h"
#include "platform/common/number_rules.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <memory>

namespace rz::report {

namespace {

// Text is measured on a 1200 dpi surface, the resolution the PDF is written
// at, so wrapping on paper matches what was measured.
constexpr double kMeasureDpi = 1200;
constexpr double kMmPerInch = 25.4;
constexpr double kEps = 1e-6;
// A figure of a detail's column is set at no less than this share of its size.
constexpr double kSmallestShare = 0.8;
// The clear space a widened column keeps from its neighbours, in mm.
constexpr double kColumnGap = 0.5;

class Measurer {
public:
    Measurer(const QString &family) : family_(family), device_(1, 1, QImage::Format_Mono)
    {
        const int dpm = int(std::lround(kMeasureDpi / kMmPerInch * 1000));
        device_.setDotsPerMeterX(dpm);
        device_.setDotsPerMeterY(dpm);
    }

    double lineHeight(const TextStyle &s) { return metrics(s).lineSpacing() * toMm; }
    double width(const TextStyle &s, const QString &text) { return metrics(s).horizontalAdvance(text) * toMm; }

    QStringList wrap(const TextStyle &s, const QString &text, double widthMm)
    {
        QStringList out;
        const QStringList paragraphs = text.split('\n');
        for (const QString &paragraph : paragraphs) {
            const QStringList words = paragraph.split(' ', Qt::SkipEmptyParts);
            QString line;
            for (const QString &word : words) {
                const QString candidate = line.isEmpty() ? word : line + ' ' + word;
                if (width(s, candidate) <= widthMm + kEps) {
                    line = candidate;
                    continue;
                }
                if (!line.isEmpty()) out << line;
                line = word;
                // A word wider than the box is broken where it must be.
                while (line.size() > 1 && width(s, line) > widthMm + kEps) {
                    qsizetype fit = line.size() - 1;
                    while (fit > 1 && width(s, line.left(fit)) > widthMm + kEps) --fit;
                    out << line.left(fit);
                    line = line.mid(fit);
                }
            }
            out << line;
        }
        return out;
    }

private:
    const QFontMetricsF &metrics(const TextStyle &s)
    {
        const QString key = QString("%1/%2/%3").arg(s.size).arg(s.bold).arg(s.italic);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QFont font(family_);
            font.setPointSizeF(s.size);
            font.setBold(s.bold);
            font.setItalic(s.italic);
            it = cache_.insert(key, std::make_shared<QFontMetricsF>(font, &device_));
        }
        return **it;
    }

    static constexpr double toMm = kMmPerInch / kMeasureDpi;
    QString family_;
    QImage device_;
    QHash<QString, std::shared_ptr<QFontMetricsF>> cache_;
};

// The rows a band is evaluated against: the current row of its table and the
// range of rows its sums and counts take (the group, or the whole table).
struct Scope {
    const TableData *table = nullptr;
    int row = -1;
    int begin = 0, end = 0;
};

bool numberOf(const QVariant &v, double *out)
{
    if (v.isNull() || !v.isValid()) return false;
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Bool:
        *out = v.toDouble();
        return true;
    default: break;
    }
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok) *out = d;
    return ok;
}

bool sameTable(const TableData *t, const QString &name)
{
    return t && t->name.compare(name, Qt::CaseInsensitive) == 0;
}

struct PlacedItem {
    double x = 0, width = 0;
    Align align = Align::Left;
    TextStyle style;
    double lineHeight = 0;
    QStringList lines;
    bool pageFields = false;
};

struct PreparedRow {
    QList<PlacedItem> items;
    double lineHeight = 0;
    int lineCount = 0;
};

// A run whose text still holds {page} or {pages}.
struct PendingRun {
    int page;
    qsizetype run;
    QString raw;
};

class Layouter {
public:
    Layouter(const Template &t, const ReportData &d, const QDate &printDate)
        : t_(t), d_(d), measure_(t.fontFamily), printDate_(printDate.toString("dd/MM/yyyy"))
    {
    }

    PageModel run()
    {
        model_.title = t_.title;
        model_.paperMm = t_.paperMm;
        model_.fontFamily = t_.fontFamily;

        // Header and footer are laid out once and stamped on every page.
        header_ = fragment(t_.pageHeader, BandKind::PageHeader, t_.marginsMm.top());
        Fragment probe = fragment(t_.pageFooter, BandKind::PageFooter, 0);
        const double footerTop = t_.paperMm.height() - t_.marginsMm.bottom() - probe.height;
        footer_ = fragment(t_.pageFooter, BandKind::PageFooter, footerTop);
        bodyTop_ = t_.marginsMm.top() + header_.height;
        bodyBottom_ = footerTop;

        newPage();
        band(t_.reportHeader, Scope{}, BandKind::ReportHeader);
        for (const Detail &detail : t_.details) runDetail(detail);
        band(t_.reportFooter, Scope{}, BandKind::ReportFooter);

        for (int p = 0; p < model_.pages.size(); ++p) {
            stamp(header_, p);
            stamp(footer_, p);
        }
        for (const PendingRun &r : pending_)
            model_.pages[r.page].texts[r.run].text = pageText(r.raw, r.page);
        return model_;
    }

private:
    struct FragmentRun {
        TextRun run;
        bool pageFields = false;
    };
    struct Fragment {
        QList<FragmentRun> texts;
        QList<RuleRun> rules;
        double height = 0;
    };

    QString pageText(QString raw, int page) const
    {
        raw.replace("{page}", QString::number(page + 1));
        raw.replace("{pages}", QString::number(model_.pages.size()));
        return raw;
    }

    void stamp(const Fragment &f, int page)
    {
        Page &p = model_.pages[page];
        for (const FragmentRun &r : f.texts) {
            TextRun run = r.run;
            if (r.pageFields) run.text = pageText(run.text, page);
            p.texts << run;
        }
        p.rules << f.rules;
    }

    Fragment fragment(const Band &b, BandKind kind, double top)
    {
        Fragment f;
        fragment_ = &f;
        y_ = top;
        band(b, Scope{}, kind);
        f.height = y_ - top;
        fragment_ = nullptr;
        return f;
    }

    // A new page; the headers marked "repeat" whose rows run on come first.
    void newPage()
    {
        model_.pages.append(Page{});
        y_ = bodyTop_;
        if (!repeating_) {
            repeating_ = true;
            for (const Repeat &r : repeats_) band(*r.band, r.scope, r.kind);
            repeating_ = false;
        }
        fresh_ = true;
    }

    // Nothing but repeated headers on the page yet: a row that does not fit
    // here fits nowhere, so it is placed (or split) rather than moved on.
    bool atPageTop() const { return fresh_; }

    void placed()
    {
        if (repeating_ || fragment_) return;
        fresh_ = false;
        lastPlacedPage_ = int(model_.pages.size()) - 1;
    }

    // Where the layout stands, so a band laid out on trial can be taken back:
    // layout only ever appends, so cutting back to the counts undoes it.
    struct Mark {
        qsizetype pages, texts, rules, pending;
        double y;
        bool fresh;
        int lastPlacedPage;
    };
    Mark mark() const
    {
        const Page &last = model_.pages.last();
        return {model_.pages.size(), last.texts.size(), last.rules.size(), pending_.size(), y_, fresh_,
                lastPlacedPage_};
    }
    void rollBack(const Mark &m)
    {
        model_.pages.resize(m.pages);
        model_.pages.last().texts.resize(m.texts);
        model_.pages.last().rules.resize(m.rules);
        pending_.resize(m.pending);
        y_ = m.y;
        fresh_ = m.fresh;
        lastPlacedPage_ = m.lastPlacedPage;
    }

    // A detail row's band kept on one page: when it runs over the page's end
    // but fits on a page of its own, it starts on the next page instead.
    void keptBand(const Band &b, const Scope &scope, BandKind kind)
    {
        const Mark start = mark();
        band(b, scope, kind);
        const auto spilled = [this](const Mark &from) { return lastPlacedPage_ > int(from.pages) - 1; };
        if (!spilled(start) || start.fresh) return;
        rollBack(start);
        newPage();
        const Mark top = mark();
        band(b, scope, kind);
        if (!spilled(top)) return;
        // Taller than a page: it splits wherever it starts, so it starts where it stood.
        rollBack(start);
        band(b, scope, kind);
    }

    // --- values ---

    QVariant value(const FieldRef &ref, const Scope &scope) const
    {
        const TableData *t = scope.table;
        int row = scope.row;
        if (ref.qualified() && !sameTable(t, ref.table)) {
            t = d_.table(ref.table);
            row = (t && !t->rows.isEmpty()) ? 0 : -1;
        }
        if (!t || row < 0 || row >= t->rows.size()) return {};
        const int c = t->columnIndex(ref.column);
        return c < 0 ? QVariant() : t->rows[row][c];
    }

    // The rows a sum or count takes: the scope's, or a named table's all.
    std::tuple<const TableData *, int, int> range(const FieldRef &ref, const Scope &scope) const
    {
        if (ref.qualified() && !sameTable(scope.table, ref.table)) {
            const TableData *t = d_.table(ref.table);
            return {t, 0, t ? int(t->rows.size()) : 0};
        }
        return {scope.table, scope.begin, scope.end};
    }

    double sum(const FieldRef &ref, const Scope &scope) const
    {
        const auto [t, begin, end] = range(ref, scope);
        if (!t) return 0;
        const int c = t->columnIndex(ref.column);
        if (c < 0) return 0;
        double total = 0;
        for (int r = begin; r < end; ++r) {
            const QVariant &v = t->rows[r][c];
            double n = 0;
            if (numberOf(v, &n)) total += n;
            else if (!v.isNull()) total += Val(v.toString());
        }
        return total;
    }

    bool holds(const Condition &c, const Scope &scope) const
    {
        if (!c.active) return true;
        const QVariant v = value(c.field, scope);
        bool result = false;
        if (c.op == Condition::Op::Truthy) {
            double n = 0;
            if (v.isNull() || !v.isValid()) result = false;
            else if (numberOf(v, &n)) result = n != 0;
            else result = !v.toString().trimmed().isEmpty();
        } else {
            double a = 0, b = 0;
            bool okB = false;
            b = c.value.toDouble(&okB);
            int cmp = 0;
            if (numberOf(v, &a) && okB) cmp = a < b ? -1 : (a > b ? 1 : 0);
            else cmp = QString::compare(v.isNull() ? QString() : v.toString(), c.value, Qt::CaseInsensitive);
            switch (c.op) {
            case Condition::Op::Eq: result = cmp == 0; break;
            case Condition::Op::Ne: result = cmp != 0; break;
            case Condition::Op::Lt: result = cmp < 0; break;
            case Condition::Op::Gt: result = cmp > 0; break;
            case Condition::Op::Le: result = cmp <= 0; break;
            case Condition::Op::Ge: result = cmp >= 0; break;
            case Condition::Op::Truthy: break;
            }
        }
        return c.negate ? !result : result;
    }

    // A row asking for a place prints at that place in its group only: a
    // section's title and caption rows are told from its items by where they
    // stand, not by what they happen to hold.
    static bool inPlace(const Row &row, const Scope &scope)
    {
        if (!row.at && !row.from) return true;
        const int place = scope.row - scope.begin + 1;
        if (scope.row < 0 || place < 1) return false;
        return row.at ? place == row.at : place >= row.from;
    }

    TextStyle resolved(TextStyle s) const
    {
        if (s.size <= 0) s.size = t_.fontSize;
        return s;
    }

    QString itemText(const Item &item, const Scope &scope, bool *pageFields) const
    {
        switch (item.kind) {
        case Item::Kind::Text: {
            QString text = item.literal;
            text.replace("{date}", printDate_);
            *pageFields = text.contains("{page}") || text.contains("{pages}");
            return text;
        }
        case Item::Kind::Field: {
            const QVariant v = value(item.field, scope);
            if (item.tooLarge && tooLarge(v)) return kTooLargeText;
            return FormatValue(v, item.format, item.blankZero);
        }
        case Item::Kind::Sum: return FormatValue(sum(item.field, scope), item.format, item.blankZero);
        case Item::Kind::Count: {
            const auto [t, begin, end] = range(item.field, scope);
            return FormatValue(t ? end - begin : 0, item.format, item.blankZero);
        }
        }
        return {};
    }

    static bool tooLarge(const QVariant &v)
    {
        double n = 0;
        return numberOf(v, &n) && TooLargeToShow(n);
    }

    // A figure, a date or a code: a value that reads only whole on one line.
    static bool isFigure(const Item &item, const QString &text)
    {
        if (item.kind == Item::Kind::Text) return false;
        if (item.kind == Item::Kind::Sum || item.kind == Item::Kind::Count) return true;
        if (item.kind == Item::Kind::Field && !item.format.isEmpty()) return true;
        if (!text.trimmed().contains(' ')) return true;
        static const QString kFigureSigns = QStringLiteral("0123456789 .,-+()/%R");
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return kFigureSigns.contains(c); });
    }

    // --- placing ---

    void emitRun(const PlacedItem &item, int lineIndex, double y, double lineHeight, BandKind kind)
    {
        TextRun run;
        run.rect = QRectF(item.x, y, item.width, lineHeight);
        run.text = item.lines[lineIndex];
        run.align = item.align;
        run.size = item.style.size;
        run.bold = item.style.bold;
        run.italic = item.style.italic;
        run.band = kind;
        if (fragment_) {
            fragment_->texts << FragmentRun{run, item.pageFields};
            return;
        }
        Page &page = model_.pages.last();
        page.texts << run;
        if (item.pageFields) pending_ << PendingRun{int(model_.pages.size()) - 1, page.texts.size() - 1, run.text};
    }

    void placeRow(const PreparedRow &row, BandKind kind)
    {
        int done = 0;
        while (done < row.lineCount) {
            int take = row.lineCount - done;
            if (!fragment_) {
                const int fit = int(std::floor((bodyBottom_ - y_ + kEps) / row.lineHeight));
                if (fit <= 0 && !atPageTop()) {
                    newPage();
                    continue;
                }
                take = qBound(1, fit, take);
            }
            for (const PlacedItem &item : row.items)
                for (int i = done; i < done + take && i < item.lines.size(); ++i)
                    emitRun(item, i, y_ + (i - done) * row.lineHeight, item.lineHeight, kind);
            y_ += take * row.lineHeight;
            done += take;
            placed();
            if (done < row.lineCount) newPage();
        }
    }

    PlacedItem placed(const QString &text, double x, double width, Align align, const TextStyle &style, bool wrap,
                      bool pageFields, double leastSize = 0)
    {
        PlacedItem p;
        p.x = t_.marginsMm.left() + x;
        p.width = width < 0 ? qMax(1.0, t_.contentWidthMm() - x) : width;
        p.align = align;
        p.style = resolved(style);
        p.lineHeight = measure_.lineHeight(p.style);
        p.pageFields = pageFields;
        if (wrap) {
            p.lines = measure_.wrap(p.style, text, p.width);
        } else {
            QString single = text;
            single.replace('\n', ' ');
            p.lines = QStringList{single};
            // A line wider than its box is set smaller until it fits, so it
            // never runs over its neighbour or off the paper. {page} fields
            // are measured as written; their numbers are no wider.
            const double wide = measure_.width(p.style, single);
            if (wide > p.width + kEps) {
                p.style.size = std::floor(p.style.size * p.width / wide * 100) / 100;
                // Glyph widths do not shrink in exact proportion.
                for (int step = 0; step < 20 && measure_.width(p.style, single) > p.width + kEps; ++step)
                    p.style.size *= 0.99;
                p.style.size = std::max(p.style.size, leastSize);
            }
        }
        return p;
    }

    void addToRow(PreparedRow &row, PlacedItem item)
    {
        row.lineHeight = qMax(row.lineHeight, item.lineHeight);
        row.lineCount = qMax(row.lineCount, int(item.lines.size()));
        row.items << std::move(item);
    }

    void itemsRow(const Row &row, const Scope &scope, BandKind kind)
    {
        PreparedRow prepared;
        prepared.lineHeight = measure_.lineHeight(resolved({}));
        double messageFrom = -1; // where a too-large message runs from to the margin
        for (const Item &item : row.items) {
            if (!holds(item.when, scope)) continue;
            if (messageFrom >= 0 && item.x >= messageFrom) continue; // under the message
            bool pageFields = false;
            const QString text = itemText(item, scope, &pageFields);
            const auto fit = columnFits_.constFind(&item);
            if (item.tooLarge && text == QLatin1String(kTooLargeText)) {
                if (kind == BandKind::Detail) {
                    // In a column of figures it keeps to the column's box.
                    const bool widened = fit != columnFits_.cend();
                    addToRow(prepared, placed(text, widened ? fit->x : item.x, widened ? fit->width : item.width,
                                              item.align, item.style, true, false));
                } else {
                    // It stands for the figure and its unit, read from its front.
                    messageFrom = item.x;
                    addToRow(prepared, placed(text, item.x, -1, Align::Left, item.style, true, false));
                }
                continue;
            }
            if (fit == columnFits_.cend()) {
                // Words that do not fit their box take a second line; only a
                // figure is set smaller.
                const bool wrap = item.wrap || !isFigure(item, text);
                addToRow(prepared, placed(text, item.x, item.width, item.align, item.style, wrap, pageFields));
                continue;
            }
            TextStyle style = resolved(item.style);
            const double least = style.size * kSmallestShare;
            style.size = std::max(least, style.size * fit->share);
            addToRow(prepared, placed(text, fit->x, fit->width, item.align, style, false, pageFields, least));
        }
        prepared.lineCount = qMax(prepared.lineCount, 1);
        placeRow(prepared, kind);
    }

    void headFootRow(const Row &row, BandKind kind)
    {
        if (!d_.pageLines()) return; // no lines to print
        const std::array<QString, 4> &lines = row.footerLines ? d_.pageLines()->footer : d_.pageLines()->header;
        for (const QString &text : lines) {
            if (text.trimmed().isEmpty()) continue; // empty lines take no room
            PreparedRow prepared;
            addToRow(prepared, placed(text, 0, -1, row.align, row.style, false, false));
            placeRow(prepared, kind);
        }
    }

    void ruleRow(const Row &row)
    {
        const double gap = row.doubleRule ? 0.6 : 0;
        const double height = 1.2 + gap;
        if (!fragment_ && y_ + height > bodyBottom_ + kEps && !atPageTop()) newPage();
        const double x1 = t_.marginsMm.left() + row.x;
        const double width = row.width < 0 ? t_.contentWidthMm() - row.x : row.width;
        const double mid = y_ + 0.6;
        QList<RuleRun> rules{RuleRun{QLineF(x1, mid, x1 + width, mid), row.weight}};
        if (row.doubleRule) rules << RuleRun{QLineF(x1, mid + gap, x1 + width, mid + gap), row.weight};
        if (fragment_) fragment_->rules << rules;
        else model_.pages.last().rules << rules;
        y_ += height;
        placed();
    }

    void band(const Band &b, const Scope &scope, BandKind kind)
    {
        for (const Row &row : b.rows) {
            if (!holds(row.when, scope) || !inPlace(row, scope)) continue;
            switch (row.kind) {
            case Row::Kind::Items: itemsRow(row, scope, kind); break;
            case Row::Kind::HeadFoot: headFootRow(row, kind); break;
            case Row::Kind::Rule: ruleRow(row); break;
            case Row::Kind::Space:
                y_ += row.height;
                if (!fragment_ && y_ > bodyBottom_ + kEps) newPage();
                else placed();
                break;
            case Row::Kind::NewPage:
                if (!fragment_ && !atPageTop()) newPage();
                break;
            }
        }
    }

    static bool sameGroupValue(const QVariant &a, const QVariant &b)
    {
        if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) == 0;
    }

    // The end of the group of rows that starts at `start`: the rows after it
    // with the same value in `column`.
    static int groupEnd(const TableData *t, int column, int start, int end)
    {
        int stop = start + 1;
        while (stop < end && sameGroupValue(t->rows[stop][column], t->rows[start][column])) ++stop;
        return stop;
    }

    void groupLevel(const Detail &d, const TableData *t, int level, int begin, int end)
    {
        if (level == d.groups.size()) {
            for (int r = begin; r < end; ++r) {
                const Scope scope{t, r, begin, end};
                if (!fragment_) {
                    if (rowStarts_.size() == kRowsWithFooter) rowStarts_.removeFirst();
                    rowStarts_.append(RowStart{mark(), scope});
                }
                detailRow(d, scope);
            }
            return;
        }
        const Group &g = d.groups[level];
        const int c = t->columnIndex(g.column);
        if (c < 0) { // the loader checks columns; data made elsewhere may lack one
            groupLevel(d, t, level + 1, begin, end);
            return;
        }
        int start = begin;
        while (start < end) {
            const int stop = groupEnd(t, c, start, end);
            const Scope scope{t, start, start, stop};
            band(g.header, scope, BandKind::GroupHeader);
            if (g.header.repeat) repeats_.append(Repeat{&g.header, scope, BandKind::GroupHeader});
            groupLevel(d, t, level + 1, start, stop);
            if (g.header.repeat) repeats_.removeLast();
            band(g.footer, Scope{t, stop - 1, start, stop}, BandKind::GroupFooter);
            start = stop;
        }
    }

    // The scopes a detail's rows are laid out in, as groupLevel walks them.
    void detailScopes(const Detail &d, const TableData *t, int level, int begin, int end, QList<Scope> &out) const
    {
        if (level == d.groups.size()) {
            for (int r = begin; r < end; ++r) out << Scope{t, r, begin, end};
            return;
        }
        const int c = t->columnIndex(d.groups[level].column);
        if (c < 0) {
            detailScopes(d, t, level + 1, begin, end, out);
            return;
        }
        int start = begin;
        while (start < end) {
            const int stop = groupEnd(t, c, start, end);
            detailScopes(d, t, level + 1, start, stop, out);
            start = stop;
        }
    }

    // A detail's columns of figures: the unwrapped values of its rows that
    // stand at one place. A column whose widest text does not fit its box is
    // widened into the room the template leaves beside it and, when that is
    // not enough, set in one smaller size for all its rows, never under the
    // reading floor.
    void fitColumns(const Detail &d, const TableData *t)
    {
        struct Column {
            double x = 0, width = 0;
            Align align = Align::Left;
            QList<const Item *> items;
            QList<std::pair<TextStyle, QString>> texts;
            double widest = 0;
        };
        QMap<std::pair<double, double>, Column> columns;
        const auto widthOf = [this](const Item &item) {
            return item.width < 0 ? qMax(1.0, t_.contentWidthMm() - item.x) : item.width;
        };
        QList<Scope> scopes;
        detailScopes(d, t, 0, 0, int(t->rows.size()), scopes);
        for (const Scope &scope : scopes)
            for (const Row &row : d.rows.rows) {
                if (row.kind != Row::Kind::Items || !holds(row.when, scope) || !inPlace(row, scope)) continue;
                for (const Item &item : row.items) {
                    if (item.wrap || item.kind == Item::Kind::Text || !holds(item.when, scope)) continue;
                    Column &c = columns[{item.x, widthOf(item)}];
                    c.x = item.x;
                    c.width = widthOf(item);
                    c.align = item.align;
                    if (!c.items.contains(&item)) c.items << &item;
                    bool pageFields = false;
                    QString text = itemText(item, scope, &pageFields);
                    // The too-large message keeps to the box, in lines of words.
                    if (item.tooLarge && text == QLatin1String(kTooLargeText)) continue;
                    text.replace('\n', ' ');
                    const TextStyle style = resolved(item.style);
                    c.widest = qMax(c.widest, measure_.width(style, text));
                    c.texts << std::pair{style, text};
                }
            }
        for (Column &c : columns) {
            if (c.widest <= c.width + kEps) continue;
            // The room beside it: up to the nearest item of the detail's rows
            // on either side, or the margins.
            double left = 0, right = t_.contentWidthMm();
            for (const Row &row : d.rows.rows)
                for (const Item &item : row.items) {
                    if (item.x == c.x && widthOf(item) == c.width) continue;
                    const double end = item.x + widthOf(item);
                    if (end <= c.x + kEps) left = qMax(left, end + kColumnGap);
                    else if (item.x >= c.x + c.width - kEps) right = qMin(right, item.x - kColumnGap);
                }
            double shortBy = c.widest - c.width;
            double toLeft = qMax(0.0, c.x - left), toRight = qMax(0.0, right - c.x - c.width);
            // A right-aligned figure grows to the left first, keeping its digits
            // where they were; a left-aligned one to the right.
            const auto take = [&shortBy](double &room) {
                const double t = qMin(room, shortBy);
                room -= t;
                shortBy -= t;
                return t;
            };
            double x = c.x, width = c.width;
            if (c.align == Align::Left) {
                width += take(toRight);
                const double l = take(toLeft);
                x -= l;
                width += l;
            } else {
                const double l = take(toLeft);
                x -= l;
                width += l;
                width += take(toRight);
            }
            double share = qMin(1.0, width / c.widest);
            const auto allFit = [&] {
                for (const auto &[style, text] : c.texts) {
                    TextStyle scaled = style;
                    scaled.size = style.size * share;
                    if (measure_.width(scaled, text) > width + kEps) return false;
                }
                return true;
            };
            // Glyph widths do not shrink in exact proportion.
            for (int step = 0; step < 20 && share > kSmallestShare && !allFit(); ++step) share *= 0.99;
            share = qMax(share, kSmallestShare);
            for (const Item *item : c.items) columnFits_.insert(item, ColumnFit{x, width, share});
        }
    }

    // A detail's footer (its total) does not stand alone at the top of a
    // page: when it runs over, the last rows of the detail go over with it,
    // as many as kRowsWithFooter, leaving at least one row where they stood.
    static constexpr int kRowsWithFooter = 2;

    void runDetail(const Detail &d)
    {
        const TableData *t = d_.table(d.table);
        if (!t) return;
        fitColumns(d, t);
        const int n = int(t->rows.size());
        const Scope all{t, n ? 0 : -1, 0, n};
        band(d.header, all, BandKind::DetailHeader);
        if (d.header.repeat) repeats_.append(Repeat{&d.header, all, BandKind::DetailHeader});
        rowStarts_.clear();
        groupLevel(d, t, 0, 0, n);
        const Scope last{t, n ? n - 1 : -1, 0, n};
        const Mark beforeFooter = mark();
        band(d.footer, last, BandKind::DetailFooter);
        if (lastPlacedPage_ > int(beforeFooter.pages) - 1 && d.groups.isEmpty() && !fragment_) {
            // The earliest of the last rows that stood on the footer's first
            // page below another row.
            int from = -1;
            for (int k = int(rowStarts_.size()) - 1; k >= 0 && int(rowStarts_.size()) - k <= kRowsWithFooter; --k) {
                const Mark &m = rowStarts_[k].start;
                if (m.pages != beforeFooter.pages || m.fresh) break;
                from = k;
            }
            if (from >= 0) {
                rollBack(rowStarts_[from].start);
                newPage();
                for (qsizetype k = from; k < rowStarts_.size(); ++k) detailRow(d, rowStarts_[k].scope);
                band(d.footer, last, BandKind::DetailFooter);
            }
        }
        if (d.header.repeat) repeats_.removeLast();
    }

    void detailRow(const Detail &d, const Scope &scope)
    {
        if (d.keepTogether && !fragment_) keptBand(d.rows, scope, BandKind::Detail);
        else band(d.rows, scope, BandKind::Detail);
    }

    const Template &t_;
    const ReportData &d_;
    Measurer measure_;
    QString printDate_;
    PageModel model_;
    Fragment header_, footer_;
    Fragment *fragment_ = nullptr;
    QList<PendingRun> pending_;
    struct ColumnFit {
        double x, width, share;
    };
    QHash<const Item *, ColumnFit> columnFits_;
    struct Repeat {
        const Band *band;
        Scope scope;
        BandKind kind;
    };
    QList<Repeat> repeats_;
    struct RowStart {
        Mark start;
        Scope scope;
    };
    QList<RowStart> rowStarts_; // where the detail's last rows began
    bool repeating_ = false;
    bool fresh_ = true;
    int lastPlacedPage_ = -1;
    double bodyTop_ = 0, bodyBottom_ = 0, y_ = 0;
};

} // namespace

QString FormatValue(const QVariant &value, const QString &format, bool blankZero)
{
    if (value.isNull() || !value.isValid()) return {};
    double n = 0;
    const bool numeric = numberOf(value, &n);
    if (blankZero && numeric && n == 0) return {};
    if (numeric && !std::isfinite(n)) return kOverflowText;
    const QString fmt = format.toLower();
    if (fmt.isEmpty()) {
        if (!numeric || value.typeId() == QMetaType::QString) return value.toString();
        if (std::abs(n) < 1e15 && n == std::trunc(n)) return QString::number(qint64(n));
        return QString::number(n, 'g', 15);
    }
    if (!numeric) return value.toString();
    if (fmt == "date") return SerialToText(n);
    if (fmt == "yesno") return n != 0 ? "Yes" : "No";
    return FormatMask(n, format);
}

PageModel LayoutReport(const Template &tmpl, const ReportData &data, const QDate &printDate)
{
    return Layouter(tmpl, data, printDate).run();
}

} // namespace rz::report
