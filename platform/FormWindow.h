#pragma once

#include "AccessibleControls.h"
#include "ControlPainter.h"
#include "ControlSpec.h"
#include "ControlStore.h"
#include "Forms.h"
#include "HandlerRun.h"
#include "InputRouter.h"

#include <QWidget>

#include <span>
#include <utility>
#include <vector>

namespace platform {

// The layout a window is created from: the window itself, its controls,
// the painting order of the windowless controls (top to bottom) and the
// order in which the windowed ones stack (top to bottom) and take the focus.
struct Layout {
    const WindowSpec& window;
    std::span<const std::span<const ControlSpec>> controls;
    std::span<const ControlRef> windowlessTopToBottom;
    std::span<const ControlRef> windowedTopToBottom;
    std::span<const ControlRef> tabOrder;
    // What assistive technology reads, in reading order.
    std::span<const AccessibleSpec> accessible{};
    // The sizes of the program's own picture files.
    std::span<const KnownPicture> pictures{};
};

// The forms runtime's window: the operations handlers use on its controls.
// Labels, image boxes and shapes are windowless: the window paints them on
// its own surface in stacking order and routes their clicks. Text boxes and
// buttons are child widgets above them all.
class FormWindow : public QWidget, public Forms {
    Q_OBJECT

public:
    explicit FormWindow(const Layout& layout, QWidget* parent = nullptr);
    // Starts decoding the pictures the layout's first frame shows, on worker
    // threads, while the program is still connecting to the desktop: call
    // before the application object is made.
    static void decodeFirstFrameEarly(const Layout& layout);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // Runs the load handler, then shows the window centred on the screen.
    void load();

    // The window's own properties, beside those of its controls.
    using QWidget::isEnabled;
    using QWidget::isVisible;
    using QWidget::setEnabled;
    using QWidget::setFocus;
    using QWidget::setVisible;

    // Forms
    QString caption(ControlRef control) const override;
    void setCaption(ControlRef control, const QString& caption) override;
    QString text(ControlRef control) const override;
    void setText(ControlRef control, const QString& text) override;
    float left(ControlRef control) const override;
    float top(ControlRef control) const override;
    void setLeft(ControlRef control, float left) override;
    void setTop(ControlRef control, float top) override;
    bool isVisible(ControlRef control) const override;
    void setVisible(ControlRef control, bool visible) override;
    bool isEnabled(ControlRef control) const override;
    void setEnabled(ControlRef control, bool enabled) override;
    void setFocus(ControlRef control) override;
    bool hasFocus(ControlRef control) const override;
    void selectAll(ControlRef control) override;
    Picture picture(ControlRef control) const override;
    void setPicture(ControlRef control, Picture picture) override;
    Picture windowPicture() const override;
    void setWindowPicture(Picture picture) override;
    void click(ControlRef control) override;
    void printWindow(PrintDone done) override;
    void showMessage(const QString& message) override;
    void unload() override;
    void onLoad(Handler handler) override;
    void onClick(std::string_view controlName, ClickHandler handler) override;
    void onTimer(std::string_view timerName, Handler handler) override;
    void onKeyPress(KeyHandler handler) override;

    // The widget behind a text box or button, for tests and input aids.
    QWidget* widget(ControlRef control) const;

    // Draws the client area as it looks now, or only the controls that reach
    // into dirty when one is given; pictures at their full resolution when
    // the device is not the screen.
    void paintClientArea(QPainter& painter, const QRect& dirty = {});
    // The client area with its visible text boxes and buttons drawn on top
    // through the same painter, so that a page keeps their text as text.
    void paintPage(QPainter& painter);

    // Shows a picture box on the screen moved by offset twips from its
    // place, for a moment of motion; its place, what handlers read and what
    // a page shows stay as they are. A zero offset shows it in place again.
    void showDisplaced(ControlRef control, QPointF offset);

    // The share of its full size at which the window is drawn on the
    // screen: below 1 only on a screen too small for the whole window.
    qreal scale() const { return store_.scale(); }
    // Draws the window and everything in it at scale, and sizes it so.
    void setScale(qreal scale);
    // The client area at its full size, as the page shows it.
    QSize fullSize() const;

Q_SIGNALS:
    // Around each handler the window runs (not the nested ones a handler
    // runs itself); after one that raised a run-time error, nothing.
    void handlerStarting(const platform::HandlerRun& run);
    void handlerFinished(const platform::HandlerRun& run);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs a handler; a run-time error it raises ends the program. Once
    // one has, nothing more runs.
    void dispatch(const std::function<void()>& handler, HandlerRun::Source source,
                  ControlRef clicked = {});
    // Stops the timers and every handler, so that nothing changes behind
    // the run-time error's message.
    void halt();
    void dispatchClick(Control& control);
    void decodeFirstFrameAhead();
    void createTimer(Control& control);
    // Repaints a windowless control where it stands, if it is shown.
    void update(const Control& control);
    // A picture box moved away from before.
    void moved(const Control& control, const QRect& before);
    // A control's place in the window's pixels, at the scale it is drawn.
    QRectF pixelRect(const Control& control) const {
        return platform::pixelRect(control, store_.scale());
    }
    QRect paintedArea(const Control& control) const {
        return platform::paintedArea(control, store_.scale());
    }
    // Writes down a picture box's place in the running handler's trails.
    void recordPlace(const Control& control, QPointF before, bool completesLeft);

    const WindowSpec& window_;
    ControlStore store_;
    ControlPainter painter_;
    InputRouter input_;
    Picture windowPicture_;
    Handler loadHandler_;
    KeyHandler keyHandler_;
    QRect movedArea_; // not yet asked to be repainted
    // Picture boxes shown away from their places, by their offsets in twips.
    std::vector<std::pair<Control*, QPointF>> displaced_;
    HandlerRun* run_ = nullptr;            // the handler running now
    const Control* leftWritten_ = nullptr; // its Left written last, its Top not yet
    bool halted_ = false;
    // Last, so that its interfaces go before the controls they read.
    AccessibleControls accessible_;
};

} // namespace platform
