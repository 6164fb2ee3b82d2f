#pragma once

#include "AccessibleControls.h"
#include "ControlPainter.h"
#include "ControlRepaints.h"
#include "ControlSpec.h"
#include "ControlStore.h"
#include "DisplacedControls.h"
#include "FormLayout.h"
#include "Forms.h"
#include "HandlerDispatch.h"
#include "HandlerRun.h"
#include "InputRouter.h"
#include "WindowPrinter.h"

#include <QWidget>

namespace platform {

// The forms runtime's window: the operations handlers use on its controls.
// Labels, image boxes and shapes are windowless: the window paints them on
// its own surface in stacking order and routes their clicks. Text boxes and
// buttons are child widgets above them all.
class FormWindow : public QWidget, public Forms {
    Q_OBJECT

public:
    explicit FormWindow(const Layout& layout, QWidget* parent = nullptr);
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
    void printWindow(const QString& pageName, PrintDone done) override;
    void showMessage(const QString& message) override;
    void unload() override;
    void onLoad(Handler handler) override;
    void onClick(std::string_view controlName, ClickHandler handler) override;
    void onTimer(std::string_view timerName, Handler handler) override;
    void onKeyPress(KeyHandler handler) override;

    // What assistive technology reads of the window.
    AccessibleControls& accessibility() { return accessible_; }

    // The widget behind a text box or button, for tests and input aids.
    QWidget* widget(ControlRef control) const;

    // The client area with its visible text boxes and buttons drawn on top
    // through the same painter, so that a page keeps their text as text.
    void paintPage(QPainter& painter);
    // What printing the window puts on the page.
    WindowPrinter::Page printedPage();

    // Shows a picture box on the screen moved by offset twips from its
    // place, for a moment of motion; its place, what handlers read and what
    // a page shows stay as they are. A zero offset shows it in place again.
    void showDisplaced(ControlRef control, QPointF offset);

    // The share of its full size at which the client area is drawn on the
    // screen: below 1 on a screen too small for the whole window, above 1
    // when the window is made larger, full screen or maximised.
    qreal scale() const { return store_.scale(); }
    // Where the client area's top-left corner stands in the window: away
    // from the corner when the window is larger than the client area drawn
    // at scale, which stands centred in it.
    QPoint origin() const { return store_.origin(); }
    // Draws the window and everything in it at scale, and sizes it so: the
    // window's own size. A full-screen or maximised window keeps its size
    // and takes this one when it leaves that state.
    void setScale(qreal scale);
    // The scale set last, at which the window has its own size.
    qreal ownScale() const { return ownScale_; }
    // The client area at its full size, as the page shows it.
    QSize fullSize() const;
    // Where a rectangle of the client area, in twips, is drawn in the
    // window now.
    QRectF placeOf(const QRectF& twips) const;

    // Fills the screen with the window, the client area drawn as large as
    // the screen allows, or gives it its own size back. Before load, the
    // window is shown so when loaded.
    void setFullScreen(bool fullScreen);

Q_SIGNALS:
    // Around each handler the window runs (not the nested ones a handler
    // runs itself); after one that raised a run-time error, nothing.
    void handlerStarting(const platform::HandlerRun& run);
    void handlerFinished(const platform::HandlerRun& run);
    // The client area is drawn at another scale or place.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs a handler; a run-time error it raises ends the program. Once
    // one has, nothing more runs.
    void dispatch(const std::function<void()>& handler, HandlerRun::Source source,
                  ControlRef clicked = {});
    // Stops the timers, so that nothing changes behind the run-time error's
    // message.
    void stopTimers();
    void dispatchClick(Control& control);
    void createTimer(Control& control);
    // Draws the client area at scale with its top-left corner at origin.
    void setView(qreal scale, QPoint origin);

    const WindowSpec& window_;
    ControlStore store_;
    ControlPainter painter_;
    ControlRepaints repaints_;
    InputRouter input_;
    Picture windowPicture_;
    // The scale at which the window has its own size.
    qreal ownScale_ = kFullSize;
    bool loadFullScreen_ = false;
    Handler loadHandler_;
    KeyHandler keyHandler_;
    DisplacedControls displaced_;
    HandlerDispatch handlers_;
    // Last, so that its interfaces go before the controls they read.
    AccessibleControls accessible_;
};

} // namespace platform
