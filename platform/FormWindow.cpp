#include "FormWindow.h"

#include "CaptionLayout.h"
#include "FontFaces.h"
#include "RuntimeError.h"
#include "TextBox.h"
#include "WindowPrinter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextOption>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr qreal kPixel = kTwipsPerPixel;
// The rounded rectangle's corner radius, as a share of its shorter side.
constexpr qreal kCornerShare = 1.0 / 8.0;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor colorOf(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QColor colorOr(const std::optional<Rgb>& rgb, QPalette::ColorRole role) {
    return rgb ? colorOf(*rgb) : QApplication::palette().color(role);
}

Qt::Alignment horizontalAlignment(Align align) {
    switch (align) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

// Pen widths reach a few pixels beyond a control's box.
constexpr int kPaintMargin = 4;

Picture loadPicture(std::string_view path) {
    auto image = std::make_shared<QImage>(fromUtf8(path));
    if (image->isNull()) {
        raiseError(ErrorNumber::InvalidPicture);
    }
    return image;
}

bool isWindowed(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::Button;
}

} // namespace

FormWindow::FormWindow(const Layout& layout, QWidget* parent)
    : QWidget(parent)
    , window_(layout.window) {
    setObjectName(fromUtf8(window_.name));
    setWindowTitle(fromUtf8(window_.title));
    setLayoutDirection(Qt::RightToLeft);
    // A fixed single frame: a title bar that offers minimise and close only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(window_.clientWidth / kTwipsPerPixel, window_.clientHeight / kTwipsPerPixel);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(fontFor({}));
    if (!window_.picture.empty()) {
        windowPicture_ = loadPicture(window_.picture);
    }
    std::size_t count = 0;
    for (const auto& group : layout.controls) {
        count += group.size();
    }
    controls_.reserve(count);
    DecodedPictures decoded;
    for (const auto& group : layout.controls) {
        for (const auto& spec : group) {
            createControl(spec, decoded);
        }
    }
    for (auto it = layout.windowlessTopToBottom.rbegin(); it != layout.windowlessTopToBottom.rend();
         ++it) {
        paintOrder_.push_back(static_cast<std::size_t>(&find(*it) - controls_.data()));
    }
    stackAndChainFocus(layout);
}

FormWindow::~FormWindow() = default;

void FormWindow::createControl(const ControlSpec& spec, DecodedPictures& decoded) {
    const auto key = std::pair{spec.name, spec.index};
    if (byRef_.contains(key)) {
        raiseError(ErrorNumber::SubscriptOutOfRange);
    }
    byRef_.emplace(key, controls_.size());
    Control& control = controls_.emplace_back(Control{
        .spec = &spec,
        .caption = fromUtf8(spec.caption),
        .left = static_cast<float>(spec.rect.left),
        .top = static_cast<float>(spec.rect.top),
        .visible = spec.visible,
    });
    if (!spec.picture.empty()) {
        // Every holder gets a picture of its own, but a file that several
        // holders name is decoded once: their images share the pixels.
        auto found = decoded.find(spec.picture);
        if (found == decoded.end()) {
            found = decoded.emplace(spec.picture, *loadPicture(spec.picture)).first;
        }
        control.picture = std::make_shared<QImage>(found->second);
    }
    if (spec.kind == Kind::Label) {
        control.font = spec.font.family.empty() ? font() : fontFor(spec.font);
    }
    if (spec.kind == Kind::Timer) {
        control.timer = new QTimer(this);
        control.timer->setInterval(spec.intervalMs);
        const std::size_t slot = controls_.size() - 1;
        connect(control.timer, &QTimer::timeout, this, [this, slot] {
            if (controls_[slot].timerHandler) {
                dispatch(controls_[slot].timerHandler);
            }
        });
        control.timer->start();
    }
    if (isWindowed(spec.kind)) {
        createWidget(control);
    }
}

void FormWindow::createWidget(Control& control) {
    const ControlSpec& spec = *control.spec;
    const std::size_t slot = static_cast<std::size_t>(&control - controls_.data());
    if (spec.kind == Kind::TextBox) {
        auto* box = new TextBox(this);
        box->setText(control.caption);
        box->setMaxLength(spec.maxLength > 0 ? spec.maxLength : TextBox::kUnlimited);
        box->setAlignment(horizontalAlignment(spec.align) | Qt::AlignVCenter);
        box->setFont(fontFor(spec.font));
        box->setWesternDigits(spec.westernDigits);
        box->setColors(spec.backColor ? std::optional(colorOf(*spec.backColor)) : std::nullopt,
                       spec.foreColor ? std::optional(colorOf(*spec.foreColor)) : std::nullopt);
        connect(box, &TextBox::clicked, this, [this, slot] { dispatchClick(controls_[slot]); });
        control.widget = box;
    } else {
        auto* button = new QPushButton(control.caption, this);
        button->setAutoDefault(false);
        button->setFont(fontFor(spec.font));
        if (spec.faceColor) {
            const QColor face = colorOf(*spec.faceColor);
            // A face in its own colour; the focused button is ringed in
            // white so a child using the keyboard sees where Enter goes.
            button->setStyleSheet(QStringLiteral("QPushButton { color: black; background: %1;"
                                                 " border: 2px solid %2; border-radius: 6px; }"
                                                 "QPushButton:pressed { background: %2; }"
                                                 "QPushButton:focus { border-color: white; }"
                                                 "QPushButton:disabled { color: %2; }")
                                      .arg(face.name(), face.darker(150).name()));
        }
        connect(button, &QPushButton::clicked, this,
                [this, slot] { dispatchClick(controls_[slot]); });
        control.widget = button;
    }
    control.widget->setObjectName(fromUtf8(spec.name));
    placeWidget(control);
    control.widget->setVisible(control.visible);
}

void FormWindow::placeWidget(Control& control) {
    const QRectF rect = pixelRect(control);
    control.widget->setGeometry(rect.toRect());
}

void FormWindow::stackAndChainFocus(const Layout& layout) {
    for (auto it = layout.windowedTopToBottom.rbegin(); it != layout.windowedTopToBottom.rend();
         ++it) {
        Control& control = find(*it);
        if (control.widget != nullptr) {
            control.widget->raise();
            windowedOrder_.push_back(static_cast<std::size_t>(&control - controls_.data()));
        }
    }
    QWidget* previous = nullptr;
    for (const ControlRef& ref : layout.tabOrder) {
        QWidget* w = find(ref).widget;
        if (w == nullptr) {
            raiseError(ErrorNumber::PropertyNotSupported);
        }
        w->setFocusPolicy(Qt::StrongFocus);
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, w);
        }
        previous = w;
    }
    // The window opens with the focus on the first control in tab order.
    if (!layout.tabOrder.empty()) {
        find(layout.tabOrder.front()).widget->setFocus(Qt::OtherFocusReason);
    }
}

void FormWindow::load() {
    if (loadHandler_) {
        dispatch(loadHandler_);
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}

FormWindow::Control& FormWindow::find(ControlRef control) {
    return const_cast<Control&>(std::as_const(*this).find(control));
}

const FormWindow::Control& FormWindow::find(ControlRef control) const {
    const auto found = byRef_.find(std::pair{control.name, control.index});
    if (found == byRef_.end()) {
        raiseError(ErrorNumber::ControlArrayElementMissing);
    }
    return controls_[found->second];
}

FormWindow::Control& FormWindow::findKind(ControlRef control, std::initializer_list<Kind> kinds) {
    return const_cast<Control&>(std::as_const(*this).findKind(control, kinds));
}

const FormWindow::Control& FormWindow::findKind(ControlRef control,
                                                std::initializer_list<Kind> kinds) const {
    const Control& found = find(control);
    if (std::find(kinds.begin(), kinds.end(), found.spec->kind) == kinds.end()) {
        raiseError(ErrorNumber::PropertyNotSupported);
    }
    return found;
}

QString FormWindow::caption(ControlRef control) const {
    const Control& c = findKind(control, {Kind::Label, Kind::Button});
    return c.spec->kind == Kind::Button ? static_cast<QPushButton*>(c.widget)->text() : c.caption;
}

void FormWindow::setCaption(ControlRef control, const QString& caption) {
    Control& c = findKind(control, {Kind::Label, Kind::Button});
    if (c.spec->kind == Kind::Button) {
        static_cast<QPushButton*>(c.widget)->setText(caption);
        return;
    }
    if (c.caption != caption) {
        c.caption = caption;
        c.fitted.reset();
        update(c);
    }
}

QString FormWindow::text(ControlRef control) const {
    return static_cast<TextBox*>(findKind(control, {Kind::TextBox}).widget)->text();
}

void FormWindow::setText(ControlRef control, const QString& text) {
    static_cast<TextBox*>(findKind(control, {Kind::TextBox}).widget)->setText(text);
}

float FormWindow::left(ControlRef control) const {
    return findKind(control, {Kind::Label, Kind::Image, Kind::Shape, Kind::TextBox, Kind::Button})
        .left;
}

float FormWindow::top(ControlRef control) const {
    return findKind(control, {Kind::Label, Kind::Image, Kind::Shape, Kind::TextBox, Kind::Button})
        .top;
}

void FormWindow::setLeft(ControlRef control, float left) {
    Control& c = findKind(control, {Kind::Image});
    update(c);
    c.left = left;
    update(c);
}

void FormWindow::setTop(ControlRef control, float top) {
    Control& c = findKind(control, {Kind::Image});
    update(c);
    c.top = top;
    update(c);
}

bool FormWindow::isVisible(ControlRef control) const {
    const Control& c = find(control);
    if (c.spec->kind == Kind::Timer) {
        raiseError(ErrorNumber::PropertyNotSupported);
    }
    return c.visible;
}

void FormWindow::setVisible(ControlRef control, bool visible) {
    Control& c = find(control);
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
        update(c);
    }
}

bool FormWindow::isEnabled(ControlRef control) const {
    const Control& c = find(control);
    return c.timer != nullptr ? c.timer->isActive() : c.enabled;
}

void FormWindow::setEnabled(ControlRef control, bool enabled) {
    Control& c = find(control);
    c.enabled = enabled;
    if (c.widget != nullptr) {
        c.widget->setEnabled(enabled);
    }
    if (c.timer != nullptr) {
        enabled ? c.timer->start() : c.timer->stop();
    }
}

void FormWindow::setFocus(ControlRef control) {
    Control& c = findKind(control, {Kind::TextBox, Kind::Button});
    c.widget->setFocus(Qt::OtherFocusReason);
}

void FormWindow::selectAll(ControlRef control) {
    static_cast<TextBox*>(findKind(control, {Kind::TextBox}).widget)->selectAll();
}

Picture FormWindow::picture(ControlRef control) const {
    return findKind(control, {Kind::Image}).picture;
}

void FormWindow::setPicture(ControlRef control, Picture picture) {
    Control& c = findKind(control, {Kind::Image});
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
    Control& c = findKind(control, {Kind::Button});
    if (c.clickHandler) {
        c.clickHandler(c.spec->index);
    }
}

bool FormWindow::hasPrinter() const {
    return WindowPrinter::hasDefaultPrinter();
}

bool FormWindow::printWindow() {
    return WindowPrinter::print(*this);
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
    for (Control& c : controls_) {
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
    findKind({timerName}, {Kind::Timer}).timerHandler = std::move(handler);
}

QWidget* FormWindow::widget(ControlRef control) const {
    return find(control).widget;
}

void FormWindow::dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& error) {
        reportAndEnd(error);
    }
}

void FormWindow::dispatchClick(Control& control) {
    if (control.clickHandler && control.enabled) {
        const auto index = control.spec->index;
        const auto& handler = control.clickHandler;
        dispatch([&handler, index] { handler(index); });
    }
}

void FormWindow::pressDefaultButton() {
    for (Control& c : controls_) {
        if (c.spec->isDefault) {
            if (c.visible && c.enabled) {
                dispatchClick(c);
            }
            return;
        }
    }
}

QRectF FormWindow::pixelRect(const Control& control) const {
    return {control.left / kPixel, control.top / kPixel, control.spec->rect.width / kPixel,
            control.spec->rect.height / kPixel};
}

void FormWindow::update(const Control& control) {
    if (control.widget == nullptr) {
        QWidget::update(pixelRect(control).toAlignedRect().adjusted(-kPaintMargin, -kPaintMargin,
                                                                    kPaintMargin, kPaintMargin));
    }
}

void FormWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintClientArea(painter, event->rect());
}

void FormWindow::paintClientArea(QPainter& painter, const QRect& dirty) {
    const bool fullResolution = painter.device()->devType() != QInternal::Widget;
    painter.fillRect(QRect(QPoint(), size()), colorOf(window_.backColor));
    if (windowPicture_) {
        // At its natural size from the top-left corner, cut at the edges.
        painter.drawImage(QPointF(0, 0), *windowPicture_);
    }
    for (std::size_t slot : paintOrder_) {
        const Control& control = controls_[slot];
        const bool reaches =
            dirty.isNull() || dirty.intersects(pixelRect(control).toAlignedRect().adjusted(
                                  -kPaintMargin, -kPaintMargin, kPaintMargin, kPaintMargin));
        if (control.visible && reaches) {
            paintControl(painter, control, fullResolution);
        }
    }
}

void FormWindow::paintPage(QPainter& painter) {
    paintClientArea(painter);
    for (std::size_t slot : windowedOrder_) {
        const Control& control = controls_[slot];
        if (control.visible) {
            paintWindowedControl(painter, control);
        }
    }
}

void FormWindow::paintWindowedControl(QPainter& painter, const Control& control) {
    // Drawn the way the widgets look: a framed box, or a raised face.
    constexpr qreal kTextPadding = 3;
    constexpr qreal kButtonRadius = 3;
    const QRectF rect = pixelRect(control).adjusted(0.5, 0.5, -0.5, -0.5);
    const QWidget& widget = *control.widget;
    const QPalette& colors = widget.palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(widget.font());
    QTextOption option(Qt::AlignVCenter);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    QString text;
    if (control.spec->kind == Kind::TextBox) {
        painter.setPen(colors.color(QPalette::Mid));
        painter.setBrush(colors.color(QPalette::Base));
        painter.drawRect(rect);
        painter.setPen(colors.color(QPalette::Text));
        option.setAlignment(horizontalAlignment(control.spec->align) | Qt::AlignVCenter);
        text = static_cast<const TextBox&>(widget).text();
    } else {
        const QColor face = control.spec->faceColor ? colorOf(*control.spec->faceColor)
                                                    : colors.color(QPalette::Button);
        painter.setPen(QPen(face.darker(160), 1));
        painter.setBrush(face);
        painter.drawRoundedRect(rect, kButtonRadius, kButtonRadius);
        painter.setPen(control.enabled ? QColor(Qt::black) : face.darker(160));
        option.setAlignment(Qt::AlignCenter);
        text = static_cast<const QPushButton&>(widget).text();
    }
    painter.drawText(rect.adjusted(kTextPadding, 0, -kTextPadding, 0), text, option);
    painter.restore();
}

void FormWindow::paintControl(QPainter& painter, const Control& control, bool fullResolution) {
    const ControlSpec& spec = *control.spec;
    const QRectF rect = pixelRect(control);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (spec.kind) {
    case Kind::Image:
        if (control.picture) {
            if (fullResolution) {
                painter.drawImage(rect, *control.picture);
            } else {
                // Whole device pixels keep a stretched picture crisp.
                const QRect box = rect.toRect();
                painter.drawPixmap(box.topLeft(),
                                   cache_.scaled(*control.picture, box.size(),
                                                 painter.device()->devicePixelRatioF()));
            }
        }
        break;
    case Kind::Label: {
        if (!spec.transparent) {
            painter.fillRect(rect, colorOr(spec.backColor, QPalette::Button));
        }
        painter.setPen(colorOr(spec.foreColor, QPalette::ButtonText));
        if (!control.fitted) {
            control.fitted = fitCaption(rect, control.caption, control.font);
        }
        drawCaption(painter, rect, control.caption, *control.fitted,
                    horizontalAlignment(spec.align));
        break;
    }
    case Kind::Shape: {
        const qreal width = spec.borderPixels;
        // The border is centred on the shape's outline.
        const QRectF outline = rect.adjusted(0, 0, -1, -1);
        painter.setPen(QPen(colorOr(spec.borderColor, QPalette::WindowText), width, Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(spec.transparent || !spec.backColor ? QBrush(Qt::NoBrush)
                                                             : QBrush(colorOf(*spec.backColor)));
        if (spec.outline == Outline::RoundedRectangle) {
            const qreal radius = std::min(outline.width(), outline.height()) * kCornerShare;
            painter.drawRoundedRect(outline, radius, radius);
        } else {
            painter.drawRect(outline);
        }
        break;
    }
    case Kind::TextBox:
    case Kind::Button:
    case Kind::Timer:
        break;
    }
    painter.restore();
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPointF at = event->position();
    // The topmost visible label or image box under the pointer takes the
    // click; shapes let it through.
    for (auto it = paintOrder_.rbegin(); it != paintOrder_.rend(); ++it) {
        Control& control = controls_[*it];
        if (control.visible && control.spec->kind != Kind::Shape &&
            pixelRect(control).contains(at)) {
            dispatchClick(control);
            return;
        }
    }
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the focused button, or else the default button.
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            button != nullptr && button->window() == this) {
            button->click();
        } else {
            pressDefaultButton();
        }
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        return; // never closes the window
    }
    QWidget::keyPressEvent(event);
}

} // namespace platform
