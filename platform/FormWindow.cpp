#include "FormWindow.h"

#include "ControlWidgets.h"
#include "FontFaces.h"
#include "PictureCache.h"
#include "RuntimeError.h"
#include "ScreenFit.h"
#include "TextBox.h"
#include "WindowPrinter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <tuple>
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
    , input_(
          *this, store_, [this](Control& control) { dispatchClick(control); },
          [this](const QString& typed) {
              if (keyHandler_) {
                  dispatch([this, &typed] { keyHandler_(typed); }, HandlerRun::Source::KeyPress);
              }
          })
    , accessible_(*this, window_, store_, layout.accessible,
                  [this](Control& control) { dispatchClick(control); }) {
    setObjectName(fromUtf8(window_.name));
    setWindowTitle(fromUtf8(window_.title));
    setLayoutDirection(Qt::RightToLeft);
    // A fixed single frame: a title bar that offers minimise and close only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(fullSize());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(fontFor({}));
    if (!window_.picture.empty()) {
        windowPicture_ = PictureFiles::shared().picture(window_.picture);
    }
    decodeFirstFrameAhead();
    for (Control& control : store_.all()) {
        if (control.spec->kind == Kind::Timer) {
            createTimer(control);
        } else if (isWindowed(control.spec->kind)) {
            ControlWidgets::create(control, *this, [this, &control] { dispatchClick(control); });
        }
    }
    ControlWidgets::stackAndChainFocus(store_, layout.tabOrder);
    accessible_.nameWidgets();
}

FormWindow::~FormWindow() = default;

void FormWindow::decodeFirstFrameEarly(const Layout& layout) {
    PictureFiles& files = PictureFiles::shared().know(layout.pictures);
    if (!layout.window.picture.empty()) {
        files.picture(layout.window.picture)->decodeAhead();
    }
    // What a box shows at one device pixel per pixel; the window made later
    // stretches what it needs at its own density.
    for (const auto& group : layout.controls) {
        for (const ControlSpec& spec : group) {
            if (spec.kind == Kind::Image && spec.visible && !spec.picture.empty()) {
                const QSize box =
                    platform::pixelRect(spec.rect.left, spec.rect.top, spec.rect, kFullSize)
                        .toRect()
                        .size();
                files.picture(spec.picture, spec.smallPicture)->sourceFor(box).decodeAhead();
            }
        }
    }
}

void FormWindow::decodeFirstFrameAhead() {
    // The pictures decode, and those in boxes are stretched to their boxes,
    // on the other cores while this one makes the widgets and loads the
    // fonts; the first paint waits only for what is not done by then.
    if (windowPicture_) {
        windowPicture_->decodeAhead();
    }
    const qreal ratio = devicePixelRatioF();
    for (const Control* control : store_.paintOrder()) {
        if (control->visible && control->picture) {
            // Sized as the paint will size it: whole pixels of the box.
            control->picture->prepareAhead(
                PictureCache::deviceSize(pixelRect(*control).toRect().size(), ratio));
        }
    }
}

void FormWindow::createTimer(Control& control) {
    control.timer = new QTimer(this);
    control.timer->setInterval(control.spec->intervalMs);
    connect(control.timer, &QTimer::timeout, this, [this, &control] {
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
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        ScreenFit::fitAndCentre(*this, *screen);
    }
    show();
}

void FormWindow::setScale(qreal scale) {
    if (scale == store_.scale()) {
        return;
    }
    store_.setScale(scale);
    painter_.scaleChanged();
    for (Control& control : store_.all()) {
        if (control.widget != nullptr) {
            ControlWidgets::scale(control, scale);
        }
    }
    setFixedSize(ScreenFit::scaledSize(fullSize(), scale));
    QWidget::update();
}

QSize FormWindow::fullSize() const {
    return {window_.clientWidth / kTwipsPerPixel, window_.clientHeight / kTwipsPerPixel};
}

QString FormWindow::caption(ControlRef control) const {
    const Control& c = store_.findKind(control, {Kind::Label, Kind::Button});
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
        c.fitted.reset();
        update(c);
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
    const QRect before = paintedArea(c);
    const QPointF place(c.left, c.top);
    c.left = left;
    recordPlace(c, place, false);
    leftWritten_ = &c;
    moved(c, before);
    accessible_.moved(c);
}

void FormWindow::setTop(ControlRef control, float top) {
    Control& c = store_.findKind(control, {Kind::Image});
    const QRect before = paintedArea(c);
    const QPointF place(c.left, c.top);
    c.top = top;
    recordPlace(c, place, std::exchange(leftWritten_, nullptr) == &c);
    moved(c, before);
    accessible_.moved(c);
}

void FormWindow::recordPlace(const Control& control, QPointF before, bool completesLeft) {
    if (run_ == nullptr) {
        return;
    }
    auto& trails = run_->trails;
    auto trail = std::ranges::find_if(trails, [&](const HandlerRun::Trail& t) {
        return t.control.name == control.spec->name && t.control.index == control.spec->index;
    });
    if (trail == trails.end()) {
        trails.push_back({{control.spec->name, control.spec->index}, {before}});
        trail = std::prev(trails.end());
    }
    const QPointF place(control.left, control.top);
    if (completesLeft) {
        trail->places.back() = place;
    } else {
        trail->places.append(place);
    }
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
    if (c.visible == visible) {
        return;
    }
    c.visible = visible;
    if (c.widget != nullptr) {
        c.widget->setVisible(visible);
    } else {
        QWidget::update(paintedArea(c));
    }
    accessible_.visibilityChanged(c);
}

bool FormWindow::isEnabled(ControlRef control) const {
    const Control& c = store_.find(control);
    return c.timer != nullptr ? c.timer->isActive() : c.enabled;
}

void FormWindow::setEnabled(ControlRef control, bool enabled) {
    Control& c = store_.find(control);
    c.enabled = enabled;
    if (c.widget != nullptr) {
        c.widget->setEnabled(enabled);
    }
    if (c.timer != nullptr) {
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
    if (c.picture != picture) {
        c.picture = std::move(picture);
        update(c);
    }
}

Picture FormWindow::windowPicture() const {
    return windowPicture_;
}

void FormWindow::setWindowPicture(Picture picture) {
    if (windowPicture_ != picture) {
        windowPicture_ = std::move(picture);
        QWidget::update();
    }
}

void FormWindow::click(ControlRef control) {
    Control& c = store_.findKind(control, {Kind::Button});
    if (c.clickHandler) {
        c.clickHandler(c.spec->index);
    }
}

void FormWindow::printWindow(PrintDone done) {
    WindowPrinter::print(*this, [this, done = std::move(done)](PrintOutcome outcome) {
        // Once the window is closed the program is ending: nothing to tell.
        if (isVisible()) {
            dispatch([&done, outcome] { done(outcome); }, HandlerRun::Source::PrintDone);
        }
    });
}

void FormWindow::showMessage(const QString& message) {
    QMessageBox box(QMessageBox::Information, windowTitle(), message, QMessageBox::Ok, this);
    box.setLayoutDirection(Qt::RightToLeft);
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
        if (c.spec->name == controlName) {
            c.clickHandler = handler;
            found = true;
        }
    }
    if (!found) {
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
    if (halted_) {
        return;
    }
    // A handler may open a message box, whose event loop runs others.
    HandlerRun run{source, clicked};
    HandlerRun* const outer = std::exchange(run_, &run);
    const Control* const outerLeft = std::exchange(leftWritten_, nullptr);
    Q_EMIT handlerStarting(run);
    try {
        handler();
    } catch (const RuntimeError& error) {
        halt();
        reportAndEnd(error);
    }
    run_ = outer;
    leftWritten_ = outerLeft;
    if (!halted_) {
        Q_EMIT handlerFinished(run);
    }
}

void FormWindow::halt() {
    halted_ = true;
    for (Control& control : store_.all()) {
        if (control.timer != nullptr) {
            control.timer->stop();
        }
    }
}

void FormWindow::dispatchClick(Control& control) {
    if (control.clickHandler && control.enabled) {
        const auto index = control.spec->index;
        const auto& handler = control.clickHandler;
        dispatch([&handler, index] { handler(index); }, HandlerRun::Source::Click,
                 {control.spec->name, index});
    }
}

void FormWindow::update(const Control& control) {
    // A hidden control's changes show only once it is shown, which repaints
    // it then: the timers rewrite hidden labels many times a second.
    if (control.widget == nullptr && control.visible) {
        QWidget::update(paintedArea(control));
    }
}

void FormWindow::moved(const Control& control, const QRect& before) {
    if (!control.visible) {
        return;
    }
    const QRect area = before | paintedArea(control);
    // A path moves the token a step at a time, up to 120 times in one
    // handler: the places it passed make one rectangle to repaint, where as
    // many small overlapping ones would cost more to merge than to paint.
    if (movedArea_.isNull()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QWidget::update(movedArea_);
                movedArea_ = {};
            },
            Qt::QueuedConnection);
    }
    movedArea_ |= area;
}

void FormWindow::showDisplaced(ControlRef control, QPointF offset) {
    Control& c = store_.findKind(control, {Kind::Image});
    auto shown = std::ranges::find(displaced_, &c, &std::pair<Control*, QPointF>::first);
    const QPointF before = shown == displaced_.end() ? QPointF() : shown->second;
    if (offset == before) {
        return;
    }
    const auto shownArea = [this, &c](QPointF at) {
        const float left = c.left;
        const float top = c.top;
        c.left = static_cast<float>(left + at.x());
        c.top = static_cast<float>(top + at.y());
        const QRect area = paintedArea(c);
        c.left = left;
        c.top = top;
        return area;
    };
    if (c.visible) {
        QWidget::update(shownArea(before) | shownArea(offset));
    }
    if (offset.isNull()) {
        displaced_.erase(shown);
    } else if (shown == displaced_.end()) {
        displaced_.emplace_back(&c, offset);
    } else {
        shown->second = offset;
    }
}

void FormWindow::paintEvent(QPaintEvent* event) {
    // Boxes shown away from their places stand there for this paint only.
    std::vector<std::pair<float, float>> places;
    for (auto& [control, offset] : displaced_) {
        places.emplace_back(control->left, control->top);
        control->left = static_cast<float>(control->left + offset.x());
        control->top = static_cast<float>(control->top + offset.y());
    }
    QPainter painter(this);
    painter_.paintClientArea(painter, size(), windowPicture_, event->rect());
    for (std::size_t i = 0; i < places.size(); ++i) {
        std::tie(displaced_[i].first->left, displaced_[i].first->top) = places[i];
    }
}

void FormWindow::paintClientArea(QPainter& painter, const QRect& dirty) {
    painter_.paintClientArea(painter, size(), windowPicture_, dirty);
}

void FormWindow::paintPage(QPainter& painter) {
    painter_.paintPage(painter, fullSize(), windowPicture_);
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
    input_.mousePressed(*event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    input_.mouseReleased(*event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (!input_.keyPressed(*event)) {
        QWidget::keyPressEvent(event);
    }
}

} // namespace platform
