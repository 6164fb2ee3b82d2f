#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace ui {

// Ends the program when the window system destroys its window from outside
// (`xdotool windowclose`, `xkill`): Qt's xcb plugin lets that pass, and the
// program would go on running with no window. The window is closed as Exit
// closes it, so the program ends with exit code 0. Qt's own clean-up of the
// window then fails in the X server; those errors, about that window only,
// are expected and kept quiet. Other platforms never send these events.
class WindowLossWatch : public QAbstractNativeEventFilter {
public:
    // Watches from now until destroyed; the application must exist.
    explicit WindowLossWatch(QWidget& window);
    ~WindowLossWatch() override;
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    quint32 gone_ = 0; // the X window that was destroyed, once it was
};

} // namespace ui
