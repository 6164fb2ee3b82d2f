#include "TextBox.h"

#include "Conversions.h"

#include <QMouseEvent>

namespace platform {

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setFrame(true);
}

void TextBox::setColors(std::optional<QColor> background, std::optional<QColor> text) {
    QPalette colors = palette();
    if (background) {
        colors.setColor(QPalette::Base, *background);
    }
    if (text) {
        colors.setColor(QPalette::Text, *text);
        colors.setColor(QPalette::Highlight, text->darker(200));
    }
    setPalette(colors);
}

void TextBox::setWesternDigits(bool western) {
    disconnect(this, &QLineEdit::textEdited, this, nullptr);
    if (western) {
        connect(this, &QLineEdit::textEdited, this, [this](const QString& edited) {
            const QString converted = toWesternDigits(edited);
            if (converted != edited) {
                const int caret = cursorPosition();
                setText(converted);
                setCursorPosition(caret);
            }
        });
    }
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

} // namespace platform
