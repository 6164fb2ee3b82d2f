#include "AfterFirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, std::function<void()> work)
        : QObject(&window)
        , work_(std::move(work)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint's flush to the window system follows this event; the
            // queued call comes after it, the timer after what is queued.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QTimer::singleShot(0, parent(), std::move(work_));
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

void afterFirstFrame(QWidget& window, std::function<void()> work) {
    new FirstPaint(window, std::move(work));
}

} // namespace ui
