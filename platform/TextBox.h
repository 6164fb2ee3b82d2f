#pragma once

#include "TextFilter.h"

#include <QColor>
#include <QLineEdit>

#include <optional>

namespace platform {

// A text box: a one-line edit that lets in only what its rules allow, and
// reports a completed mouse click once its own handling of the click
// (placing the caret) is done.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);
    void setColors(std::optional<QColor> background, std::optional<QColor> text);
    // Applies to whatever reaches the box: typed, pasted, dropped or set.
    void setRules(const TextRules& rules);
    // Where the box draws its caret, for readers that ask where a
    // character stands.
    QRect caretRect() const { return cursorRect(); }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace platform
