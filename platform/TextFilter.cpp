/*
 * Filters the text of a box after an edit. When the box takes digits only, its digits are
 * converted first. Characters the rules refuse are dropped, with a surrogate pair judged as the
 * one character it forms. The caret's offset is carried over to the shorter text. If the text is
 * still over the limit, whole characters are cut just before the caret. characterStarts supplies
 * the grapheme boundaries used both to count characters and to cut them.
 */
#include "TextFilter.h"

#include "Conversions.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace platform {

namespace {

bool refused(QChar c, const TextRules& rules) {
    // Half of a character that lost its other half prints as a box.
    if (c.isSurrogate()) {
        return true;
    }
    if (rules.digitsOnly) {
        // Digits were already converted in admitText, so only ASCII 0 to 9 and the space pass
        // here.
        return !(c.isDigit() && c.unicode() < 0x80) && c != u' ';
    }
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Where each character begins, and the text's end.
std::vector<int> characterStarts(const QString& text) {
    std::vector<int> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary answers -1 once no boundary is left, which the at >= 0 test catches. Empty
    // text gives {0}.
    for (qsizetype at = 0; at >= 0 && at <= text.size(); at = finder.toNextBoundary()) {
        starts.push_back(static_cast<int>(at));
        if (at == text.size()) {
            break;
        }
    }
    return starts;
}

} // namespace

int characterCount(const QString& text) {
    // The last start is the text's end, not a character, so "ab" gives {0, 1, 2} and a count of 2.
    return static_cast<int>(characterStarts(text).size()) - 1;
}

QString admitText(const QString& text, int& cursor, const TextRules& rules) {
    const QString converted = rules.digitsOnly ? toWesternDigits(text) : text;
    QString kept;
    kept.reserve(converted.size());
    int keptCursor = 0;
    for (qsizetype i = 0; i < converted.size(); ++i) {
        // The caret moves to wherever the kept text has reached at the old caret's offset, so
        // refused characters before it pull it left.
        if (i == cursor) {
            keptCursor = static_cast<int>(kept.size());
        }
        const QChar c = converted[i];
        // A surrogate pair is judged by the character it makes.
        if (c.isHighSurrogate() && i + 1 < converted.size() && converted[i + 1].isLowSurrogate()) {
            const char32_t whole = QChar::surrogateToUcs4(c, converted[i + 1]);
            // Every ASCII digit and the space lie outside the surrogate range, so a digits-only
            // box refuses every pair.
            const bool refuse = rules.digitsOnly || QChar::category(whole) == QChar::Other_Control;
            if (!refuse) {
                kept.append(c);
                kept.append(converted[i + 1]);
            }
            ++i;
            // A caret between the two halves of a pair lands after the pair.
            if (i == cursor) {
                keptCursor = static_cast<int>(kept.size());
            }
            continue;
        }
        if (!refused(c, rules)) {
            kept.append(c);
        }
    }
    // A caret at or past the end stays at the kept text's end.
    if (cursor >= converted.size()) {
        keptCursor = static_cast<int>(kept.size());
    }
    if (rules.maxCharacters > 0) {
        const std::vector<int> starts = characterStarts(kept);
        const int excess = static_cast<int>(starts.size()) - 1 - rules.maxCharacters;
        if (excess > 0) {
            // Drop whole characters ending at the caret: those the edit added.
            std::size_t end = 0;
            // end becomes the first character starting at or after the caret, or the end of the
            // text.
            while (end + 1 < starts.size() && starts[end] < keptCursor) {
                ++end;
            }
            // Take "abcde" with a limit of 3, so the excess is 2. With the caret at 5, end is 5
            // and [3, 5) goes, leaving "abc". With the caret at 1, end is 1, so first clamps to 0
            // and "ab" goes, which cuts past the caret.
            const std::size_t first = end >= static_cast<std::size_t>(excess) ? end - excess : 0;
            const std::size_t last = first + static_cast<std::size_t>(excess);
            kept.remove(starts[first], starts[last] - starts[first]);
            keptCursor = starts[first];
        }
    }
    cursor = keptCursor;
    return kept;
}

} // namespace platform
