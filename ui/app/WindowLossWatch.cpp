#include "WindowLossWatch.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>

namespace ui {

namespace {

// An X error arrives in the event stream with response type 0.
constexpr std::uint8_t kXError = 0;
// The top bit marks an event that another client sent.
constexpr std::uint8_t kSentEventBit = 0x80;

} // namespace

WindowLossWatch::WindowLossWatch(QWidget& window)
    : window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & ~kSentEventBit;
    if (type == kXError) {
        return gone_ != 0 &&
               reinterpret_cast<const xcb_generic_error_t*>(event)->resource_id == gone_;
    }
    if (type == XCB_DESTROY_NOTIFY && gone_ == 0) {
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (window_.internalWinId() != 0 && destroyed->window == window_.internalWinId()) {
            gone_ = destroyed->window;
            // After Qt has finished with this event.
            QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
        }
    }
    return false;
}

} // namespace ui
