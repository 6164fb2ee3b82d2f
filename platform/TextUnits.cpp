#include "TextUnits.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {

namespace {

std::optional<QTextBoundaryFinder::BoundaryType> finderType(QAccessible::TextBoundaryType kind) {
    switch (kind) {
    case QAccessible::CharBoundary:
        return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        break;
    }
    return std::nullopt;
}

// Where the units of the text begin, and its length: {0} for no text.
// Qt's own walk asks the finder for a boundary past the end, gets none and
// asks again forever; this one stops at the end.
std::vector<int> unitEdges(const QString& text, QAccessible::TextBoundaryType kind) {
    const int length = static_cast<int>(text.size());
    std::vector<int> edges{0};
    if (const auto type = finderType(kind)) {
        QTextBoundaryFinder finder(*type, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length;
             at = finder.toNextBoundary()) {
            // Only where an item starts or ends: a word's inner break
            // opportunities and the gaps inside a run of spaces are none.
            if (finder.boundaryReasons() &
                (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) {
                edges.push_back(static_cast<int>(at));
            }
        }
    }
    if (length > 0) {
        edges.push_back(length);
    }
    return edges;
}

// The units of one text, numbered from 0; number count() is the empty place
// after the text and -1 the one before it.
class Units {
public:
    Units(const QString& text, QAccessible::TextBoundaryType kind)
        : kind_(kind)
        , length_(static_cast<int>(text.size()))
        , edges_(unitEdges(text, kind)) {}

    int count() const { return static_cast<int>(edges_.size()) - 1; }

    int numberAt(int offset) const {
        if (offset == length_) {
            return kind_ == QAccessible::CharBoundary ? count() : std::max(count() - 1, 0);
        }
        const auto after = std::upper_bound(edges_.begin(), edges_.end(), offset);
        return static_cast<int>(after - edges_.begin()) - 1;
    }

    TextSpan span(int number) const {
        if (number < 0) {
            return {0, 0};
        }
        if (number >= count()) {
            return {length_, length_};
        }
        return {edges_[number], edges_[number + 1]};
    }

    bool holds(int offset) const { return offset >= 0 && offset <= length_; }

private:
    QAccessible::TextBoundaryType kind_;
    int length_;
    std::vector<int> edges_;
};

TextSpan unitNear(const QString& text, QAccessible::TextBoundaryType kind, int offset, int step) {
    const Units units(text, kind);
    if (!units.holds(offset)) {
        return {};
    }
    return units.span(units.numberAt(offset) + step);
}

} // namespace

TextSpan unitAt(const QString& text, QAccessible::TextBoundaryType kind, int offset) {
    return unitNear(text, kind, offset, 0);
}

TextSpan unitBefore(const QString& text, QAccessible::TextBoundaryType kind, int offset) {
    return unitNear(text, kind, offset, -1);
}

TextSpan unitAfter(const QString& text, QAccessible::TextBoundaryType kind, int offset) {
    return unitNear(text, kind, offset, 1);
}

} // namespace platform
