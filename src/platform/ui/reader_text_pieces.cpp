#include "platform/ui/reader_text_pieces.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace rz {

namespace {

enum Boundary : uint { Char, WordStart, WordEnd, SentenceStart, SentenceEnd, LineStart, LineEnd };

bool endsALine(QChar c)
{
    return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Every boundary of the kind inside the text (0 and the text's end left
// out), in order.
QList<int> cutsOf(const QString &text, uint boundary)
{
    const int size = int(text.size());
    QList<int> cuts;
    auto keep = [&](int at) {
        if (at > 0 && at < size) cuts.append(at);
    };
    switch (boundary) {
    case Char: {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < size; at = finder.toNextBoundary()) keep(int(at));
        break;
    }
    case WordStart:
    case WordEnd: {
        const auto reason = boundary == WordStart ? QTextBoundaryFinder::StartOfItem : QTextBoundaryFinder::EndOfItem;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < size; at = finder.toNextBoundary())
            if (finder.boundaryReasons() & reason) keep(int(at));
        break;
    }
    case SentenceStart:
    case SentenceEnd: {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= size; at = finder.toNextBoundary()) {
            int cut = int(at);
            // A sentence ends at its last mark; the spaces after it lead
            // into the next.
            if (boundary == SentenceEnd)
                while (cut > 0 && text.at(cut - 1).isSpace()) --cut;
            keep(cut);
            if (at == size) break;
        }
        break;
    }
    case LineStart:
    case LineEnd:
        for (int i = 0; i < size; ++i)
            if (endsALine(text.at(i))) keep(boundary == LineStart ? i + 1 : i);
        break;
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

TextPiece piece(const QString &text, int start, int end)
{
    return {text.mid(start, end - start), start, end};
}

} // namespace

bool KnownTextBoundary(uint boundary)
{
    return boundary <= LineEnd;
}

TextPiece TextPieceAround(const QString &text, int offset, uint boundary, Around where)
{
    const int size = int(text.size());
    if (offset < 0) return {QString(), 0, 0};
    if (offset > size) return {QString(), size, size};
    if (size == 0 || !KnownTextBoundary(boundary)) return {QString(), offset, offset};
    // The pieces run from cut to cut: [0, c1), [c1, c2), ... [cn, size).
    QList<int> edges = cutsOf(text, boundary);
    edges.prepend(0);
    edges.append(size);
    const int pieces = int(edges.size()) - 1;
    // The piece holding the offset; at the text's end, the last one, but for
    // a character, the empty place after the last.
    int at = int(std::upper_bound(edges.cbegin(), edges.cend(), offset) - edges.cbegin()) - 1;
    if (offset == size) at = boundary == Char ? pieces : pieces - 1;
    const int wanted = where == Around::Before ? at - 1 : where == Around::After ? at + 1 : at;
    if (wanted < 0) return {QString(), 0, 0};
    if (wanted >= pieces) return {QString(), size, size};
    return piece(text, edges.at(wanted), edges.at(wanted + 1));
}

int CharacterAt(const QString &text, int offset)
{
    if (offset < 0 || offset >= text.size()) return 0;
    const QChar c = text.at(offset);
    if (c.isHighSurrogate() && offset + 1 < text.size() && text.at(offset + 1).isLowSurrogate())
        return int(QChar::surrogateToUcs4(c, text.at(offset + 1)));
    return int(c.unicode());
}

} // namespace rz
