#pragma once
// The piece of a text a screen reader asks for by an offset and an AT-SPI
// boundary: the character, word, sentence or line at the offset, or the one
// before or after it. Worked out here in one pass over the text, whatever
// the offset: Qt 6.4's own answer loops for good at a word or sentence
// boundary at the text's end, before its first word, or at -1.
//
// AT-SPI's boundaries: 0 a character; 1 a word from its start to the next
// word's start, 2 from a word's end to the next word's end; 3 and 4 the
// same for sentences; 5 and 6 for lines. At the text's end the piece is the
// last word, sentence or line (a character there is empty); an offset
// outside the text gives an empty piece at the nearer end.
#include <QString>

namespace rz {

enum class Around { Before, At, After };

struct TextPiece {
    QString text;
    int start = 0;
    int end = 0;
};

// Whether `boundary` is one of AT-SPI's seven.
bool KnownTextBoundary(uint boundary);

// The piece of `text` at, before or after `offset` by `boundary` (a known
// one).
TextPiece TextPieceAround(const QString &text, int offset, uint boundary, Around where);

// The character at `offset` as a Unicode code point, 0 outside the text.
int CharacterAt(const QString &text, int offset);

} // namespace rz
