/*
 * Implements the top-level Qt widget for one layout. The constructor builds the ControlStore from
 * the layout and hands it by reference to the painter, the repaint tracker, the input handling and
 * the accessibility parts; it then creates the timers and widgets and chains the focus. Handlers
 * reach controls through ControlRef accessors, which check the control's kind with findKind.
 * Loads, clicks, keys, timer ticks and finished prints all go through dispatch into handlers_. A
 * resize goes to setView, which places the widgets again and repaints.
 */
#include "FormWindow.h"

#include "ControlWidgets.h"
#include "FontFaces.h"
#include "Looks.h"
#include "PictureLoading.h"
#include "RuntimeError.h"
#include "ScreenFit.h"
#include "TextBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

FormWindow::FormWindow(const Layout& layout, QWidget* parent)
    : QWidget(parent)
    , window_(layout.window)
    , store_(layout.controls, layout.windowlessTopToBottom, layout.windowedTopToBottom,
             PictureFiles::shared().know(layout.pictures))
    , painter_(window_, store_)
    , repaints_(*this, store_)
    , input_(
          *this, store_, [this](Control& control) { dispatchClick(control); },
          [this](const QString& typed) {
              // A key is dispatched only when a key handler has been set.
              if (keyHandler_) {
                  dispatch([this, &typed] { keyHandler_(typed); }, HandlerRun::Source::KeyPress);
              }
          })
    , handlers_([this](const HandlerRun& run) { Q_EMIT handlerStarting(run); },
                [this](const HandlerRun& run) { Q_EMIT handlerFinished(run); },
                [this] { stopTimers(); })
    , accessible_(*this, store_, layout.accessible,
                  [this](Control& control) { dispatchClick(control); }) {
    setObjectName(fromUtf8(window_.name));
    setWindowTitle(fromUtf8(window_.title));
    // Right to left mirrors the whole window, its child widgets and message box included.
    setLayoutDirection(Qt::RightToLeft);
    // A single frame with a title bar. Made larger, maximised or full
    // screen, or smaller, it draws its client area to fit, centred.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The window can be made no smaller than the client area at ScreenFit::kSmallestScale.
    setMinimumSize(ScreenFit::scaledSize(fullSize(), ScreenFit::kSmallestScale));
    resize(fullSize());
    // paintEvent covers every pixel, with the client area or the margin fill, so Qt does not need
    // to clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // An empty FontSpec makes fontFor use the window's default font.
    setFont(fontFor({}));
    if (!window_.picture.empty()) {
        windowPicture_ = PictureFiles::shared().picture(window_.picture);
    }
    decodeFirstFrameAhead(store_, windowPicture_, devicePixelRatioF());
    for (Control& control : store_.all()) {
        // Timers get a QTimer and windowed kinds get a child widget; the other kinds have neither
        // here.
        if (control.spec->kind == Kind::Timer) {
            createTimer(control);
        } else if (isWindowed(control.spec->kind)) {
            // The captured reference stays valid because records never move once the store is
            // filled.
            ControlWidgets::create(control, *this, [this, &control] { dispatchClick(control); });
        }
    }
    // Runs after the loop, so that every widget in the tab order already exists.
    ControlWidgets::stackAndChainFocus(store_, layout.tabOrder);
    accessible_.nameWidgets();
}

FormWindow::~FormWindow() = default;

void FormWindow::createTimer(Control& control) {
    control.timer = new QTimer(this);
    control.timer->setInterval(control.spec->intervalMs);
    connect(control.timer, &QTimer::timeout, this, [this, &control] {
        // The handler is looked up at each tick, so onTimer may set it after the timer has
        // started.
        if (control.timerHandler) {
            dispatch(control.timerHandler, HandlerRun::Source::Timer);
        }
    });
    control.timer->start();
}

void FormWindow::load() {
    if (loadHandler_) {
        dispatch(loadHandler_, HandlerRun::Source::Load);
    }
    // The window is fitted and centred before it is shown; with no primary screen it keeps its
    // size.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        ScreenFit::fitAndCentre(*this, *screen);
    }
    // Full screen once centred, so that it comes back centred.
    if (loadFullScreen_) {
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    show();
    ScreenFit::followScreens(*this);
}

void FormWindow::setFullScreen(bool fullScreen) {
    // Before load the choice is only remembered; load applies it after centring.
    if (!isVisible()) {
        loadFullScreen_ = fullScreen;
        return;
    }
    // The window manager gives the window the screen's size, or its own
    // size back.
    setWindowState(fullScreen ? windowState() | Qt::WindowFullScreen
                              : windowState() & ~Qt::WindowFullScreen);
}

void FormWindow::setScale(qreal scale) {
    ownScale_ = scale;
    // A maximised or full-screen window keeps the screen's size. The scale is kept in ownScale_,
    // which resizeEvent uses once the window is back at that size.
    if (!isFullScreen() && !isMaximized()) {
        resize(ScreenFit::scaledSize(fullSize(), scale));
        setView(scale, {});
    }
}

void FormWindow::setView(qreal scale, QPoint origin) {
    // An unchanged view returns early, without placing the widgets again or repainting.
    if (scale == store_.scale() && origin == store_.origin()) {
        return;
    }
    if (scale != store_.scale()) {
        painter_.scaleChanged();
        // Drawn from now on from a copy stretched to the new scale.
        if (windowPicture_ && scale != kFullSize) {
            windowPicture_->letGo();
        }
    }
    store_.setView(scale, origin);
    for (Control& control : store_.all()) {
        if (control.widget != nullptr) {
            ControlWidgets::place(control, scale, origin);
        }
    }
    QWidget::update();
    Q_EMIT viewChanged();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A size equal to the window's own scale keeps that scale with a zero origin. With a full size
    // of 640×480 and ownScale_ 0.5, a 320×240 window is drawn at 0.5; any other size is filled by
    // ScreenFit::filling.
    if (size() == ScreenFit::scaledSize(fullSize(), ownScale_)) {
        setView(ownScale_, {});
    } else {
        const ScreenFit::View view = ScreenFit::filling(fullSize(), size());
        setView(view.scale, view.origin);
    }
}

QSize FormWindow::fullSize() const {
    // Twips become pixels by integer division, which drops any remainder.
    return {window_.clientWidth / kTwipsPerPixel, window_.clientHeight / kTwipsPerPixel};
}

QRectF FormWindow::placeOf(const QRectF& twips) const {
    return pixelRect(twips, PixelPitch::atScale(store_.scale())).translated(store_.origin());
}

QString FormWindow::caption(ControlRef control) const {
    const Control& c = store_.findKind(control, {Kind::Label, Kind::Button});
    // Button captions live in the widget, which is the only place setCaption writes them; label
    // captions live in the record.
    return c.spec->kind == Kind::Button ? static_cast<QPushButton*>(c.widget)->text() : c.caption;
}

void FormWindow::setCaption(ControlRef control, const QString& caption) {
    Control& c = store_.findKind(control, {Kind::Label, Kind::Button});
    if (c.spec->kind == Kind::Button) {
        static_cast<QPushButton*>(c.widget)->setText(caption);
        return;
    }
    if (c.caption != caption) {
        c.caption = caption;
        // Clearing fitted makes the caption's layout be worked out again at its next paint.
        c.fitted.reset();
        repaints_.changed(c);
        accessible_.captionChanged(c);
    }
}

QString FormWindow::text(ControlRef control) const {
    return static_cast<TextBox*>(store_.findKind(control, {Kind::TextBox}).widget)->text();
}

void FormWindow::setText(ControlRef control, const QString& text) {
    static_cast<TextBox*>(store_.findKind(control, {Kind::TextBox}).widget)->setText(text);
}

float FormWindow::left(ControlRef control) const {
    return store_
        .findKind(control, {Kind::Label, Kind::Image, Kind::Shape, Kind::TextBox, Kind::Button})
        .left;
}

float FormWindow::top(ControlRef control) const {
    return store_
        .findKind(control, {Kind::Label, Kind::Image, Kind::Shape, Kind::TextBox, Kind::Button})
        .top;
}

void FormWindow::setLeft(ControlRef control, float left) {
    Control& c = store_.findKind(control, {Kind::Image});
    // The area is taken before the move, so that the old and the new place are both repainted.
    const QRect before = repaints_.area(c);
    c.left = left;
    repaints_.moved(c, before);
}

void FormWindow::setTop(ControlRef control, float top) {
    Control& c = store_.findKind(control, {Kind::Image});
    const QRect before = repaints_.area(c);
    c.top = top;
    repaints_.moved(c, before);
}

bool FormWindow::isVisible(ControlRef control) const {
    const Control& c = store_.find(control);
    if (c.spec->kind == Kind::Timer) {
        raiseError(ErrorNumber::PropertyNotSupported);
    }
    return c.visible;
}

void FormWindow::setVisible(ControlRef control, bool visible) {
    Control& c = store_.find(control);
    if (c.spec->kind == Kind::Timer) {
        raiseError(ErrorNumber::PropertyNotSupported);
    }
    // An unchanged visibility makes no repaint and no accessibility event.
    if (c.visible == visible) {
        return;
    }
    c.visible = visible;
    if (c.widget != nullptr) {
        c.widget->setVisible(visible);
    }
    repaints_.visibilityChanged(c);
    accessible_.visibilityChanged(c);
}

bool FormWindow::isEnabled(ControlRef control) const {
    const Control& c = store_.find(control);
    // For a timer, enabled means that it is running.
    return c.timer != nullptr ? c.timer->isActive() : c.enabled;
}

void FormWindow::setEnabled(ControlRef control, bool enabled) {
    Control& c = store_.find(control);
    c.enabled = enabled;
    if (c.widget != nullptr) {
        c.widget->setEnabled(enabled);
    }
    if (c.timer != nullptr) {
        // Starting a timer that is already running restarts its interval.
        enabled ? c.timer->start() : c.timer->stop();
    }
}

void FormWindow::setFocus(ControlRef control) {
    store_.findKind(control, {Kind::TextBox, Kind::Button}).widget->setFocus(Qt::OtherFocusReason);
}

bool FormWindow::hasFocus(ControlRef control) const {
    // The window's own focus child: it holds even while another window is
    // active.
    return focusWidget() == store_.findKind(control, {Kind::TextBox, Kind::Button}).widget;
}

void FormWindow::selectAll(ControlRef control) {
    static_cast<TextBox*>(store_.findKind(control, {Kind::TextBox}).widget)->selectAll();
}

Picture FormWindow::picture(ControlRef control) const {
    return store_.findKind(control, {Kind::Image}).picture;
}

void FormWindow::setPicture(ControlRef control, Picture picture) {
    Control& c = store_.findKind(control, {Kind::Image});
    // Only an actual change of picture is stored and repainted.
    if (c.picture != picture) {
        c.picture = std::move(picture);
        repaints_.changed(c);
    }
}

Picture FormWindow::windowPicture() const {
    return windowPicture_;
}

void FormWindow::setWindowPicture(Picture picture) {
    if (windowPicture_ != picture) {
        // Its pixels at their natural size were held only to be drawn here.
        if (windowPicture_) {
            windowPicture_->letGo();
        }
        windowPicture_ = std::move(picture);
        QWidget::update();
    }
}

void FormWindow::click(ControlRef control) {
    Control& c = store_.findKind(control, {Kind::Button});
    if (c.clickHandler) {
        // Runs the handler directly, without dispatch, and whatever the button's enabled state.
        c.clickHandler(c.spec->index);
    }
}

void FormWindow::printWindow(const QString& pageName, PrintDone done) {
    WindowPrinter::print(
        *this, printedPage(), pageName, [this, done = std::move(done)](const PrintAnswer& answer) {
            // Once the window is closed the program is ending: nothing to tell.
            if (isVisible()) {
                dispatch([&done, &answer] { done(answer); }, HandlerRun::Source::PrintDone);
            }
        });
}

void FormWindow::showMessage(const QString& message) {
    QMessageBox box(QMessageBox::Information, windowTitle(), message, QMessageBox::Ok, this);
    box.setLayoutDirection(Qt::RightToLeft);
    // exec shows the box modally and returns once it is dismissed.
    box.exec();
}

void FormWindow::unload() {
    close();
}

void FormWindow::onLoad(Handler handler) {
    loadHandler_ = std::move(handler);
}

void FormWindow::onClick(std::string_view controlName, ClickHandler handler) {
    bool found = false;
    for (Control& c : store_.all()) {
        // Every control that has this name gets the handler, so all elements of a control array
        // share it.
        if (c.spec->name == controlName) {
            c.clickHandler = handler;
            found = true;
        }
    }
    if (!found) {
        // A name that matches no control raises ControlArrayElementMissing.
        raiseError(ErrorNumber::ControlArrayElementMissing);
    }
}

void FormWindow::onTimer(std::string_view timerName, Handler handler) {
    store_.findKind({timerName}, {Kind::Timer}).timerHandler = std::move(handler);
}

void FormWindow::onKeyPress(KeyHandler handler) {
    keyHandler_ = std::move(handler);
}

QWidget* FormWindow::widget(ControlRef control) const {
    return store_.find(control).widget;
}

void FormWindow::dispatch(const std::function<void()>& handler, HandlerRun::Source source,
                          ControlRef clicked) {
    handlers_.run(handler, source, clicked);
}

void FormWindow::stopTimers() {
    for (Control& control : store_.all()) {
        if (control.timer != nullptr) {
            control.timer->stop();
        }
    }
}

void FormWindow::dispatchClick(Control& control) {
    // A disabled control's click, or a click on a control without a handler, is ignored.
    if (control.clickHandler && control.enabled) {
        const auto index = control.spec->index;
        const auto& handler = control.clickHandler;
        dispatch([&handler, index] { handler(index); }, HandlerRun::Source::Click,
                 {control.spec->name, index});
    }
}

void FormWindow::showDisplaced(ControlRef control, QPointF offset) {
    const Control& c = store_.findKind(control, {Kind::Image});
    // show returns the area to repaint, which is empty when the offset is unchanged.
    repaints_.shownOver(c, displaced_.show(c, offset, store_.scale()));
}

void FormWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect client(store_.origin(), ScreenFit::scaledSize(fullSize(), store_.scale()));
    // A window exactly the size of the client area is painted directly, with no margins.
    if (client == rect()) {
        painter_.paintClientArea(painter, size(), windowPicture_, displaced_, event->rect());
        return;
    }
    // Larger than the client area: the margins in the window's colour, the
    // client area centred and cut at its edges.
    painter.fillRect(rect(), colorOf(window_.backColor));
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    // The damaged rectangle is moved into client-area coordinates to match the translated painter.
    painter_.paintClientArea(painter, client.size(), windowPicture_, displaced_,
                             event->rect().translated(-client.topLeft()));
}

void FormWindow::paintPage(QPainter& painter) {
    // A page is always painted at full size, whatever the view on the screen.
    painter_.paintPage(painter, fullSize(), windowPicture_);
}

WindowPrinter::Page FormWindow::printedPage() {
    return {[this](QPainter& painter) { paintPage(painter); }, fullSize(), windowTitle()};
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
    input_.mousePressed(*event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    input_.mouseReleased(*event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Keys the input handling does not take go to QWidget's default handling.
    if (!input_.keyPressed(*event)) {
        QWidget::keyPressEvent(event);
    }
}

} // namespace platform
