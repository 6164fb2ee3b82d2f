#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QWidget>

class QTimer;

namespace platform {
class FormWindow;
}

namespace ui {

// The end of the track: the library's balloons rise over the board for two
// seconds. A see-through layer above the board's drawing that takes no
// click or key, so nothing waits for it; a page never shows it, being drawn
// from the controls alone.
class Celebration : public QWidget {
    Q_OBJECT

public:
    explicit Celebration(platform::FormWindow& form);

    void start();
    void finish();
    bool running() const { return isVisible(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Over the board wherever the client area is drawn.
    void place();
    void tick();

    platform::FormWindow& form_;
    QList<QImage> balloons_; // taken from the library on the first start
    QTimer* timer_;
    QElapsedTimer clock_;
};

} // namespace ui
