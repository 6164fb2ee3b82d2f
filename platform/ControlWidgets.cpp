/*
 * Builds the Qt child widgets behind text boxes and buttons and keeps them placed as the window's
 * view changes. create chooses the widget from the spec's kind: a TextBox for Kind::TextBox, a
 * QPushButton for every other kind. It wires the widget's click to the caller's callback, stores
 * it in the control's widget field and sets it at full size. place later moves it and resizes its
 * font for a new scale and origin. stackAndChainFocus is called once the widgets exist; it sets
 * their stacking from the store's windowed order and links their focus in tab order.
 */
#include "ControlWidgets.h"

#include "ControlStore.h"
#include "FontFaces.h"
#include "Looks.h"
#include "RuntimeError.h"
#include "TextBox.h"

#include <QPushButton>

namespace platform {

namespace {

QWidget* createTextBox(const Control& control, QWidget& window) {
    const ControlSpec& spec = *control.spec;
    auto* box = new TextBox(&window);
    box->setText(control.caption);
    box->setAlignment(horizontalAlignment(spec.align) | Qt::AlignVCenter);
    box->setFont(fontFor(spec.font));
    // The layout's typing rules go to the box as they are: whether only digits are accepted, and
    // the character limit.
    box->setRules({.digitsOnly = spec.digitsOnly, .maxCharacters = spec.maxLength});
    box->setColors(colorOf(spec.backColor), colorOf(spec.foreColor));
    return box;
}

QWidget* createButton(const Control& control, QWidget& window) {
    const ControlSpec& spec = *control.spec;
    auto* button = new QPushButton(control.caption, &window);
    // Keeps the button from turning into a default button that Enter presses whenever it takes the
    // focus.
    button->setAutoDefault(false);
    button->setFont(fontFor(spec.font));
    // Only a spec with a face colour gets a style sheet; any other button keeps the platform
    // style. The border, pressed and disabled colours are the face darkened by darker(150), which
    // divides its brightness by 1.5: a face of #c0c0c0 gives #808080.
    if (spec.faceColor) {
        const QColor face = colorOf(*spec.faceColor);
        // A face in its own colour; the focused button is ringed in white
        // so a child using the keyboard sees where Enter goes.
        button->setStyleSheet(QStringLiteral("QPushButton { color: black; background: %1;"
                                             " border: 2px solid %2; border-radius: 6px; }"
                                             "QPushButton:pressed { background: %2; }"
                                             "QPushButton:focus { border-color: white; }"
                                             "QPushButton:disabled { color: %2; }")
                                  .arg(face.name(), face.darker(150).name()));
    }
    return button;
}

} // namespace

void ControlWidgets::create(Control& control, QWidget& window, std::function<void()> clicked) {
    const ControlSpec& spec = *control.spec;
    if (spec.kind == Kind::TextBox) {
        auto* box = static_cast<TextBox*>(createTextBox(control, window));
        // The window is the connection's context, so the connection goes away together with the
        // window.
        QObject::connect(box, &TextBox::clicked, &window, std::move(clicked));
        control.widget = box;
    } else {
        auto* button = static_cast<QPushButton*>(createButton(control, window));
        QObject::connect(button, &QPushButton::clicked, &window, std::move(clicked));
        control.widget = button;
    }
    // The name is converted with its size given, because a string_view need not end in a null
    // character.
    control.widget->setObjectName(
        QString::fromUtf8(spec.name.data(), static_cast<qsizetype>(spec.name.size())));
    // Placed at full size here; place moves and resizes it whenever the view changes.
    control.widget->setGeometry(pixelRect(control, kFullSize).toRect());
    control.widget->setVisible(control.visible);
}

void ControlWidgets::place(Control& control, qreal scale, QPoint origin) {
    control.widget->setGeometry(pixelRect(control, scale).toRect().translated(origin));
    // The font is scaled from the spec's own font rather than the widget's current one, so that
    // repeated scale changes do not add up their rounding.
    control.widget->setFont(scaledFont(fontFor(control.spec->font), scale));
}

void ControlWidgets::stackAndChainFocus(ControlStore& store, std::span<const ControlRef> tabOrder) {
    // windowedOrder is bottom first, so each raise puts a control above the ones before it, and
    // the layout's topmost control ends on top.
    for (Control* control : store.windowedOrder()) {
        if (control->widget != nullptr) {
            control->widget->raise();
        }
    }
    QWidget* previous = nullptr;
    for (const ControlRef& ref : tabOrder) {
        QWidget* w = store.find(ref).widget;
        // A tab-order entry with no widget, such as a windowless control, raises
        // PropertyNotSupported.
        if (w == nullptr) {
            raiseError(ErrorNumber::PropertyNotSupported);
        }
        // StrongFocus lets the widget take the focus both by Tab and by a click.
        w->setFocusPolicy(Qt::StrongFocus);
        if (previous != nullptr) {
            // Each widget is linked after the one before it, so Tab walks the span from front to
            // back.
            QWidget::setTabOrder(previous, w);
        }
        previous = w;
    }
    // With an empty tab order the window's focus is left where Qt puts it.
    if (!tabOrder.empty()) {
        store.find(tabOrder.front()).widget->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace platform
