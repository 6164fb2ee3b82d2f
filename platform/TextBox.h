#pragma once

#include <QColor>
#include <QLineEdit>

#include <optional>

namespace platform {

// A text box: a one-line edit that reports a completed mouse click once its
// own handling of the click (placing the caret) is done.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kUnlimited = 32767;

    explicit TextBox(QWidget* parent = nullptr);
    void setColors(std::optional<QColor> background, std::optional<QColor> text);
    // Digits typed or pasted on an Arabic or Persian keyboard become 0 to 9,
    // so the box shows what the number pad would have written.
    void setWesternDigits(bool western);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace platform
