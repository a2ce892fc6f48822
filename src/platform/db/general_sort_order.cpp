// The general sort order as three passes over the texts, each pass only
// when the one before found them equal: the base letters (case and accents
// folded, apostrophes and hyphens skipped), then the letters with their
// accents, then every character with case folded. The passes read the
// texts lazily, so most comparisons stop at the first differing letter.
#include "platform/db/general_sort_order.h"

#include "platform/db/db_error.h"

#include <QChar>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <array>
#include <optional>
#include <sqlite3.h>

namespace rz::db {

namespace {

// Primary weights: the class above the value, so blanks and punctuation
// sort before digits and digits before letters; bytes that are not UTF-8
// after everything.
enum : quint32 { kOther = 0, kDigit = 1, kLetter = 2, kInvalid = 3 };
constexpr int kClassShift = 22;
constexpr char32_t kInvalidBase = 0x110000; // invalid byte b reads as kInvalidBase + b
constexpr quint32 kIgnorableMark = 0xF0000000; // above every folded character

struct Weights
{
    quint32 primary[2] = {0, 0}; // one or two (an expanding letter); 0: none
    char32_t lower = 0;          // the character with case folded, accents kept
    bool ignorable = false;      // skipped by the first two passes
};

bool IsIgnorable(char32_t c)
{
    switch (c) {
    case U'\'': case U'-': case 0x00AD: // soft hyphen
    case 0x2018: case 0x2019: case 0x02BC: // typographic apostrophes
    case 0x2010: case 0x2011: // typographic hyphens
        return true;
    default:
        return false;
    }
}

// Letters without a canonical decomposition that still sort as plain ones.
const char *Expansion(char32_t lower)
{
    switch (lower) {
    case 0x00DF: return "ss"; // ß
    case 0x00E6: return "ae"; // æ
    case 0x0153: return "oe"; // œ
    case 0x00F8: return "o";  // ø
    case 0x00F0: return "d";  // ð
    case 0x0111: return "d";  // đ
    case 0x00FE: return "th"; // þ
    case 0x0127: return "h";  // ħ
    case 0x0131: return "i";  // dotless i
    case 0x0133: return "ij"; // ĳ
    case 0x0140: return "l";  // ŀ
    case 0x0142: return "l";  // ł
    case 0x014B: return "n";  // ŋ
    case 0x0167: return "t";  // ŧ
    case 0x017F: return "s";  // long s
    case 0x0192: return "f";  // ƒ
    default: return nullptr;
    }
}

quint32 Primary(quint32 cls, char32_t value)
{
    return (cls << kClassShift) | quint32(value);
}

Weights Compute(char32_t c)
{
    Weights w;
    if (c >= kInvalidBase) {
        w.primary[0] = Primary(kInvalid, c - kInvalidBase + 1);
        w.lower = c;
        return w;
    }
    w.lower = QChar::toLower(c);
    if (IsIgnorable(c)) {
        w.ignorable = true;
        return w;
    }
    if (const char *plain = Expansion(w.lower)) {
        w.primary[0] = Primary(kLetter, char32_t(plain[0]));
        if (plain[1]) w.primary[1] = Primary(kLetter, char32_t(plain[1]));
        return w;
    }
    char32_t base = w.lower;
    for (int depth = 0; depth < 4 && QChar::decompositionTag(base) == QChar::Canonical; ++depth) {
        const QString parts = QChar::decomposition(base);
        if (parts.isEmpty()) break;
        base = parts.at(0).isHighSurrogate() && parts.size() > 1 ? QChar::surrogateToUcs4(parts.at(0), parts.at(1))
                                                                  : parts.at(0).unicode();
    }
    base = QChar::toLower(base);
    if (QChar::isLetter(base)) w.primary[0] = Primary(kLetter, base);
    else if (QChar::category(base) == QChar::Number_DecimalDigit) w.primary[0] = Primary(kDigit, QChar::digitValue(base));
    else w.primary[0] = Primary(kOther, base + 1);
    return w;
}

// Western European text is looked up; anything else is worked out.
constexpr char32_t kTableSize = 0x250;
constexpr char32_t kTypographicFirst = 0x2010, kTypographicLast = 0x2019;

const std::array<Weights, kTableSize> &Table()
{
    static const std::array<Weights, kTableSize> table = [] {
        std::array<Weights, kTableSize> t{};
        for (char32_t c = 0; c < kTableSize; ++c) t[c] = Compute(c);
        return t;
    }();
    return table;
}

Weights Lookup(char32_t c)
{
    if (c < kTableSize) return Table()[c];
    return Compute(c);
}

// ---- characters out of the two encodings ----

class Utf16Chars
{
public:
    explicit Utf16Chars(QStringView s) : p_(s.utf16()), end_(s.utf16() + s.size()) {}
    bool next(char32_t &c)
    {
        if (p_ == end_) return false;
        const char16_t u = *p_++;
        if (QChar::isHighSurrogate(u) && p_ != end_ && QChar::isLowSurrogate(*p_)) c = QChar::surrogateToUcs4(u, *p_++);
        else c = u;
        return true;
    }

private:
    const char16_t *p_;
    const char16_t *end_;
};

class Utf8Chars
{
public:
    Utf8Chars(const char *s, int bytes)
        : p_(reinterpret_cast<const unsigned char *>(s)), end_(p_ + (bytes > 0 ? bytes : 0))
    {
    }
    bool next(char32_t &c)
    {
        if (p_ == end_) return false;
        const unsigned char b = *p_;
        if (b < 0x80) {
            c = b;
            ++p_;
            return true;
        }
        int more = 0;
        char32_t value = 0, least = 0;
        if ((b & 0xE0) == 0xC0) { more = 1; value = b & 0x1F; least = 0x80; }
        else if ((b & 0xF0) == 0xE0) { more = 2; value = b & 0x0F; least = 0x800; }
        else if ((b & 0xF8) == 0xF0) { more = 3; value = b & 0x07; least = 0x10000; }
        if (more == 0 || end_ - p_ <= more) return invalid(c);
        for (int i = 1; i <= more; ++i) {
            if ((p_[i] & 0xC0) != 0x80) return invalid(c);
            value = (value << 6) | (p_[i] & 0x3F);
        }
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return invalid(c);
        p_ += more + 1;
        c = value;
        return true;
    }

private:
    bool invalid(char32_t &c)
    {
        c = kInvalidBase + *p_++;
        return true;
    }
    const unsigned char *p_;
    const unsigned char *end_;
};

// ---- the three passes ----

template <class Chars>
class BaseLetters
{
public:
    explicit BaseLetters(Chars chars) : chars_(chars) {}
    // The next primary weight; 0 at the end.
    quint32 next()
    {
        if (pending_) {
            const quint32 w = pending_;
            pending_ = 0;
            return w;
        }
        char32_t c;
        while (chars_.next(c)) {
            if (c < 0x80) {
                const Weights &w = Table()[c];
                if (w.ignorable) continue;
                return w.primary[0];
            }
            if (c >= kTypographicFirst && c <= kTypographicLast && IsIgnorable(c)) continue;
            const Weights w = Lookup(c);
            if (w.ignorable) continue;
            pending_ = w.primary[1];
            return w.primary[0];
        }
        return 0;
    }

private:
    Chars chars_;
    quint32 pending_ = 0;
};

// The folded characters, with or without the ignorable ones; 0 at the end
// (a NUL inside a text reads as 1, so it never ends a pass early). Kept,
// an apostrophe or hyphen weighs more than any letter: "Obrien" comes
// before "O'Brien", so a search typed without it lands on the name.
template <class Chars>
class FoldedChars
{
public:
    FoldedChars(Chars chars, bool skipIgnorable) : chars_(chars), skip_(skipIgnorable) {}
    quint32 next()
    {
        char32_t c;
        while (chars_.next(c)) {
            const Weights w = Lookup(c);
            if (!w.ignorable) return quint32(w.lower) + 1;
            if (!skip_) return kIgnorableMark | quint32(w.lower);
        }
        return 0;
    }

private:
    Chars chars_;
    bool skip_;
};

template <class Reader>
int ComparePass(Reader a, Reader b)
{
    for (;;) {
        const quint32 x = a.next(), y = b.next();
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

template <class Chars>
int CompareChars(Chars a, Chars b)
{
    if (const int r = ComparePass(BaseLetters<Chars>(a), BaseLetters<Chars>(b))) return r;
    if (const int r = ComparePass(FoldedChars<Chars>(a, true), FoldedChars<Chars>(b, true))) return r;
    return ComparePass(FoldedChars<Chars>(a, false), FoldedChars<Chars>(b, false));
}

int SqliteCompare(void *, int aBytes, const void *a, int bBytes, const void *b)
{
    return CompareGeneralUtf8(static_cast<const char *>(a), aBytes, static_cast<const char *>(b), bBytes);
}

// Identical characters weigh alike in every pass, so a common start of
// plain ASCII is skipped at once (names in a list often share one).
template <class Unit>
qsizetype CommonAsciiStart(const Unit *a, qsizetype aSize, const Unit *b, qsizetype bSize)
{
    const qsizetype n = std::min(aSize, bSize);
    qsizetype i = 0;
    while (i < n && a[i] == b[i] && quint32(a[i]) < 0x80) ++i;
    return i;
}

// After the common start, two plain ASCII characters that weigh
// differently decide at once (most comparisons of a list end here).
// Empty when the passes must decide.
template <class Unit>
std::optional<int> FirstDifferenceDecides(const Unit *a, qsizetype aLeft, const Unit *b, qsizetype bLeft)
{
    if (aLeft == 0 && bLeft == 0) return 0;
    if (aLeft == 0 || bLeft == 0) return std::nullopt;
    const quint32 x = quint32(*a), y = quint32(*b);
    if (x >= 0x80 || y >= 0x80) return std::nullopt;
    const Weights &wx = Table()[x], &wy = Table()[y];
    if (wx.ignorable || wy.ignorable || wx.primary[0] == wy.primary[0]) return std::nullopt;
    return wx.primary[0] < wy.primary[0] ? -1 : 1;
}

} // namespace

int CompareGeneral(QStringView a, QStringView b)
{
    const qsizetype skip = CommonAsciiStart(a.utf16(), a.size(), b.utf16(), b.size());
    if (const auto r = FirstDifferenceDecides(a.utf16() + skip, a.size() - skip, b.utf16() + skip, b.size() - skip))
        return *r;
    return CompareChars(Utf16Chars(a.mid(skip)), Utf16Chars(b.mid(skip)));
}

int CompareGeneralUtf8(const char *a, int aBytes, const char *b, int bBytes)
{
    aBytes = std::max(aBytes, 0);
    bBytes = std::max(bBytes, 0);
    const auto *ua = reinterpret_cast<const unsigned char *>(a), *ub = reinterpret_cast<const unsigned char *>(b);
    const int skip = int(CommonAsciiStart(ua, aBytes, ub, bBytes));
    if (const auto r = FirstDifferenceDecides(ua + skip, aBytes - skip, ub + skip, bBytes - skip)) return *r;
    return CompareChars(Utf8Chars(a + skip, aBytes - skip), Utf8Chars(b + skip, bBytes - skip));
}

void RegisterGeneralSortOrder(const QSqlDatabase &connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(kErrGeneral, "The database driver gives no SQLite connection for the sort order");
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    if (!db || sqlite3_create_collation(db, kGeneralSortOrder, SQLITE_UTF8, nullptr, &SqliteCompare) != SQLITE_OK)
        throw DbError(kErrGeneral, "The database's sort order could not be set up");
}

} // namespace rz::db
