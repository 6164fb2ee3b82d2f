#include "FirstFrameReport.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>

namespace ui::FirstFrameReport {

namespace {

// Sees the window's first paint event go by. The paint, and the flush of
// the backing store that follows it, finish before control returns to the
// event loop, so the line is queued to be written after both.
class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    std::fputs(kLine, stderr);
                    std::fflush(stderr);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void watch(QWidget& window) {
    if (qEnvironmentVariableIsSet(kVariable)) {
        window.installEventFilter(new Watcher(&window));
    }
}

} // namespace ui::FirstFrameReport
