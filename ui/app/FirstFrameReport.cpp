#include "FirstFrameReport.h"

#include "platform/PictureMemory.h"

#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace ui::FirstFrameReport {

namespace {

void reportPictureMemory() {
    std::fprintf(stderr, "%s%lld bytes\n", kSettledPrefix,
                 static_cast<long long>(platform::PictureMemory::held()));
    std::fflush(stderr);
}

// Sees the window's first paint event go by. The paint, and the flush of
// the backing store that follows it, finish before control returns to the
// event loop, so the line is queued to be written after both.
class Watcher : public QObject {
public:
    explicit Watcher(QWidget& window)
        : QObject(&window)
        , window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            const auto window = static_cast<unsigned long long>(window_.winId());
            QMetaObject::invokeMethod(
                this,
                [this, window] {
                    std::fprintf(stderr, "%s%llu\n", kLinePrefix, window);
                    std::fflush(stderr);
                    if (qEnvironmentVariableIsSet(kMemoryVariable)) {
                        QTimer::singleShot(kSettleMs, &window_, reportPictureMemory);
                    }
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void watch(QWidget& window) {
    if (qEnvironmentVariableIsSet(kVariable)) {
        window.installEventFilter(new Watcher(window));
    }
}

} // namespace ui::FirstFrameReport
