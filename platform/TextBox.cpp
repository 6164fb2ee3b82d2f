#include "TextBox.h"

#include "TextBoxAccessible.h"

#include <QMouseEvent>
#include <QValidator>

namespace platform {

namespace {

// The line edit keeps whatever text this returns as its own, with the
// caret where it says.
class RulesValidator : public QValidator {
public:
    RulesValidator(const TextRules& rules, QObject* parent)
        : QValidator(parent)
        , rules_(rules) {}

    State validate(QString& text, int& cursor) const override {
        text = admitText(text, cursor, rules_);
        return Acceptable;
    }

private:
    TextRules rules_;
};

// The line edit's own limit counts halves of characters; the rules count
// whole ones, so its limit is only a backstop for enormous pastes.
constexpr int kLineEditLimit = 32767;

} // namespace

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent) {
    // Before any change here has a reader's interface made for the box.
    TextBoxAccessible::install();
    setLayoutDirection(Qt::RightToLeft);
    setFrame(true);
    setMaxLength(kLineEditLimit);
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

void TextBox::setRules(const TextRules& rules) {
    setValidator(new RulesValidator(rules, this));
    // So that an on-screen keyboard offers its digits at once.
    setInputMethodHints(rules.digitsOnly ? Qt::ImhDigitsOnly : Qt::ImhNone);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

} // namespace platform
