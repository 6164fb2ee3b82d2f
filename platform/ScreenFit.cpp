#include "ScreenFit.h"

#include "FormWindow.h"

#include <QEvent>
#include <QPointer>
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
    if (window.isFullScreen() || window.isMaximized()) {
        // Placed again when it takes its own size.
        return;
    }
    QRect placed(QPoint(), window.size().grownBy(frame));
    placed.moveCenter(available.center());
    window.move(placed.topLeft());
}

// Waits for the window manager's frame, then fits the window to it once.
class FrameWatch : public QObject {
public:
    // Refit when the scale the frame leaves room for differs, or always.
    enum class Refit { IfScaleDiffers, Always };

    FrameWatch(FormWindow& window, QMargins assumed, Refit refit = Refit::IfScaleDiffers)
        : QObject(&window)
        , window_(window)
        , assumed_(assumed)
        , refit_(refit) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A framing window manager moves the client into its frame.
        if (watched == &window_ && event->type() == QEvent::Move) {
            const QMargins frame = frameOf(window_);
            QScreen* screen = window_.screen();
            if (frame != assumed_ && screen != nullptr) {
                window_.removeEventFilter(this);
                deleteLater();
                if (refit_ == Refit::Always ||
                    scaleFor(window_.fullSize(), frame, screen->availableGeometry().size()) !=
                        window_.ownScale()) {
                    fit(window_, *screen, frame);
                }
            }
        }
        return false;
    }

private:
    FormWindow& window_;
    QMargins assumed_;
    Refit refit_;
};

// Fits the window again whenever its screen changes size or it moves to
// another screen.
class ScreenWatch : public QObject {
public:
    explicit ScreenWatch(FormWindow& window)
        : QObject(&window)
        , window_(window) {
        follow(window.windowHandle()->screen());
        connect(window.windowHandle(), &QWindow::screenChanged, this, [this](QScreen* to) {
            follow(to);
            refit();
        });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Back to its own size, it finds its place on the screen as it is
        // now, which may have changed meanwhile.
        if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
            !window_.isFullScreen() && !window_.isMaximized()) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const QMargins frame = frameOf(window_);
                    if (frame.isNull()) {
                        // Framed again in the window manager's own time.
                        new FrameWatch(window_, frame, FrameWatch::Refit::Always);
                    } else {
                        refit();
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void follow(QScreen* screen) {
        if (followed_ != nullptr) {
            disconnect(followed_, nullptr, this, nullptr);
        }
        followed_ = screen;
        if (screen != nullptr) {
            connect(screen, &QScreen::geometryChanged, this, &ScreenWatch::refit);
            connect(screen, &QScreen::availableGeometryChanged, this, &ScreenWatch::refit);
        }
    }

    void refit() {
        QScreen* screen = window_.screen();
        if (screen == nullptr) {
            return;
        }
        // A full-screen or maximised window is given its new size by the
        // window manager, and takes this one when it leaves that state.
        fit(window_, *screen, frameOf(window_));
    }

    FormWindow& window_;
    QPointer<QScreen> followed_;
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

View filling(QSize fullClient, QSize window) {
    const qreal scale = std::max(std::min(qreal(window.width()) / fullClient.width(),
                                          qreal(window.height()) / fullClient.height()),
                                 kSmallestScale);
    const QSize drawn = scaledSize(fullClient, scale);
    return {scale,
            QPoint((window.width() - drawn.width()) / 2, (window.height() - drawn.height()) / 2)};
}

void fitAndCentre(FormWindow& window, QScreen& screen) {
    const QMargins frame = frameOf(window);
    fit(window, screen, frame);
    new FrameWatch(window, frame);
}

void followScreens(FormWindow& window) {
    if (window.windowHandle() != nullptr) {
        new ScreenWatch(window);
    }
}

} // namespace platform::ScreenFit
