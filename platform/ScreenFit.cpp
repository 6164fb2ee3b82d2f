#include "ScreenFit.h"

#include "FormWindow.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace platform::ScreenFit {

namespace {

QMargins frameOf(const FormWindow& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void fit(FormWindow& window, const QScreen& screen, QMargins frame) {
    const QRect available = screen.availableGeometry();
    window.setScale(scaleFor(window.fullSize(), frame, available.size()));
    QRect placed(QPoint(), window.size().grownBy(frame));
    placed.moveCenter(available.center());
    window.move(placed.topLeft());
}

// Waits for the window manager's frame, then fits the window to it once.
class FrameWatch : public QObject {
public:
    FrameWatch(FormWindow& window, const QScreen& screen, QMargins assumed)
        : QObject(&window)
        , window_(window)
        , screen_(screen)
        , assumed_(assumed) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A framing window manager moves the client into its frame.
        if (watched == &window_ && event->type() == QEvent::Move) {
            const QMargins frame = frameOf(window_);
            if (frame != assumed_) {
                window_.removeEventFilter(this);
                deleteLater();
                if (scaleFor(window_.fullSize(), frame, screen_.availableGeometry().size()) !=
                    window_.scale()) {
                    fit(window_, screen_, frame);
                }
            }
        }
        return false;
    }

private:
    FormWindow& window_;
    const QScreen& screen_;
    QMargins assumed_;
};

} // namespace

qreal scaleFor(QSize fullClient, QMargins frame, QSize available) {
    const QSize room = available.shrunkBy(frame);
    if (fullClient.isEmpty() ||
        (room.width() >= fullClient.width() && room.height() >= fullClient.height())) {
        return 1;
    }
    const qreal scale = std::min(qreal(room.width()) / fullClient.width(),
                                 qreal(room.height()) / fullClient.height());
    return std::max(scale, kSmallestScale);
}

QSize scaledSize(QSize fullClient, qreal scale) {
    // Rounding never takes a side past the whole pixels it was fitted to.
    return {static_cast<int>(std::lround(fullClient.width() * scale)),
            static_cast<int>(std::lround(fullClient.height() * scale))};
}

void fitAndCentre(FormWindow& window, QScreen& screen) {
    const QMargins frame = frameOf(window);
    fit(window, screen, frame);
    new FrameWatch(window, screen, frame);
}

} // namespace platform::ScreenFit
