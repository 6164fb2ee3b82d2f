#include "TextBox.h"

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

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

} // namespace platform
