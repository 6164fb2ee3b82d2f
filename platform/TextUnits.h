#pragma once

#include <QAccessible>
#include <QString>

namespace platform {

// Where a piece of text stands, as offsets in UTF-16 units: from start up to
// end. {-1, -1} answers an offset outside the text.
struct TextSpan {
    int start = -1;
    int end = -1;

    bool operator==(const TextSpan&) const = default;
};

// The character (as the reader sees one: a letter with its marks), word,
// sentence or line of a one-line text, relative to an offset from 0 to the
// text's length. The units tile the text: words alternate with the runs of
// spaces and punctuation between them; a line, a paragraph or no boundary
// at all is the whole text.
//
// unitAt is the unit holding the character at offset. At the end, where
// there is no character, it is an empty span for characters and the last
// unit for the rest, as a reader moving there by words reads the last word.
// unitBefore and unitAfter are the units next to it; an empty span at the
// start or end of the text says there is none.
TextSpan unitAt(const QString& text, QAccessible::TextBoundaryType kind, int offset);
TextSpan unitBefore(const QString& text, QAccessible::TextBoundaryType kind, int offset);
TextSpan unitAfter(const QString& text, QAccessible::TextBoundaryType kind, int offset);

} // namespace platform
