/*
 * Gives assistive technology a text interface over a TextBox. A factory, installed once, makes one
 * of these for each TextBox a reader reaches. Queries read the box's displayed text, caret and
 * selection directly, and edits go back to the box through its setText. Offsets -1 and -2 are
 * turned into the end and the caret before unit look-ups go to the TextUnits finders.
 * characterRect lays the text out again and ties that layout to the box through the caret.
 */
#include "TextBoxAccessible.h"

#include "TextBox.h"
#include "TextUnits.h"

#include <QTextLayout>

#include <algorithm>

namespace platform {

namespace {

// Reader offsets that name a place rather than count to it.
constexpr int kEndOffset = -1;
constexpr int kCaretOffset = -2;

// Qt calls this for each object a reader reaches. Returning null for anything that is not a
// TextBox leaves that object to Qt's other factories and built-in interfaces.
QAccessibleInterface* textBoxFactory(const QString& /*className*/, QObject* object) {
    if (auto* box = qobject_cast<TextBox*>(object)) {
        return new TextBoxAccessible(box);
    }
    return nullptr;
}

using UnitFinder = TextSpan (*)(const QString&, QAccessible::TextBoundaryType, int);

// The span is copied into the out-parameters even when nothing was found. A negative start means
// there is no unit, and the returned text is then empty.
QString readUnit(const QString& text, UnitFinder find, QAccessible::TextBoundaryType kind,
                 int offset, int* startOffset, int* endOffset) {
    const TextSpan span = find(text, kind, offset);
    *startOffset = span.start;
    *endOffset = span.end;
    return span.start < 0 ? QString() : text.mid(span.start, span.end - span.start);
}

} // namespace

TextBoxAccessible::TextBoxAccessible(TextBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {
    // As Qt's own interface: whatever these signals reach is controlled by the box.
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void TextBoxAccessible::install() {
    // A function-local static runs the lambda once, so every later TextBox construction leaves the
    // single registered factory as it is.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(textBoxFactory);
        return true;
    }();
}

TextBox* TextBoxAccessible::box() const {
    return static_cast<TextBox*>(widget());
}

QString TextBoxAccessible::shown() const {
    return box()->displayText();
}

// For a five-character text, -1 becomes 5 and -2 becomes the caret's place. Any other value passes
// through unchanged, even when it is out of range.
int TextBoxAccessible::placeOf(int offset) const {
    switch (offset) {
    case kEndOffset:
        return characterCount();
    case kCaretOffset:
        return cursorPosition();
    default:
        return offset;
    }
}

QString TextBoxAccessible::text(QAccessible::Text t) const {
    // The value is the displayed text. When that is empty, the base class answers instead, and an
    // empty description falls back to the placeholder, so an empty box still has something to say.
    QString words = t == QAccessible::Value ? shown() : QString();
    if (words.isEmpty()) {
        words = QAccessibleWidget::text(t);
    }
    if (words.isEmpty() && t == QAccessible::Description) {
        words = box()->placeholderText();
    }
    return words;
}

void TextBoxAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // The box's rules apply, as to anything that reaches it.
    box()->setText(text);
}

QAccessible::State TextBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = box()->isReadOnly();
    state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    // The box has at most one selection. Any other index, or no selection at all, reports 0 to 0.
    if (selectionIndex == 0 && box()->hasSelectedText()) {
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
}

int TextBoxAccessible::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        box()->deselect();
    }
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        box()->setSelection(startOffset, endOffset - startOffset);
    }
}

int TextBoxAccessible::cursorPosition() const {
    return box()->cursorPosition();
}

void TextBoxAccessible::setCursorPosition(int position) {
    box()->setCursorPosition(position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    // mid clamps offsets past the end: asking for 3 to 99 of "abcde" gives "de".
    return shown().mid(startOffset, endOffset - startOffset);
}

QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return readUnit(shown(), unitBefore, boundaryType, placeOf(offset), startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    return readUnit(shown(), unitAfter, boundaryType, placeOf(offset), startOffset, endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return readUnit(shown(), unitAt, boundaryType, placeOf(offset), startOffset, endOffset);
}

int TextBoxAccessible::characterCount() const {
    return static_cast<int>(shown().size());
}

QRect TextBoxAccessible::characterRect(int offset) const {
    const QString text = shown();
    if (offset < 0 || offset >= text.size()) {
        return {};
    }
    // The text laid out as the box lays it out, on a line of its own.
    QTextLayout layout(text, box()->font());
    QTextOption option;
    option.setTextDirection(box()->layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // The caret stands at the same place on both, in the middle of the
    // rectangle the box gives for it: that ties the line to the box,
    // however far the box has scrolled its text.
    const QRect caret = box()->caretRect();
    // Example: the caret sits at offset 2, the laid-out line puts it at x 30, and the box centres
    // its caret rectangle at x 110. The shift is then 80, and every x on the line is moved by 80
    // into the box's coordinates.
    const qreal shift = QRectF(caret).center().x() - line.cursorToX(cursorPosition());
    int leadingAt = offset;
    int trailingAt = offset;
    // Leading and trailing edges swap sides in right-to-left text, so taking the min and max of
    // the two gives the left and right edges in either direction.
    const qreal leading = line.cursorToX(&leadingAt, QTextLine::Leading);
    const qreal trailing = line.cursorToX(&trailingAt, QTextLine::Trailing);
    const QRectF place(QPointF(std::min(leading, trailing) + shift, caret.top()),
                       QPointF(std::max(leading, trailing) + shift, caret.top() + line.height()));
    const QRect area = place.toAlignedRect();
    // A character that takes no width has no rectangle to offer.
    if (area.width() == 0) {
        return {};
    }
    return {box()->mapToGlobal(area.topLeft()), area.size()};
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The box scrolls to show its caret: first the end, then the start.
    box()->setCursorPosition(endIndex);
    // The order matters: the call made last leaves the caret, and so the view, at the start of the
    // substring.
    box()->setCursorPosition(startIndex);
}

QString TextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The whole text wears the box's one font and colour.
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset) {
    // Edits work on the box's real text, not the displayed one. The edited string then replaces
    // the whole text through setText.
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void TextBoxAccessible::insertText(int offset, const QString& text) {
    box()->setText(box()->text().insert(offset, text));
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace platform
