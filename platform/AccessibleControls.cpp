/*
 * Presents a window's controls to assistive technology through Qt's accessibility framework. A
 * factory installed once gives each registered window a WindowInterface whose children come from
 * children(): Qt's own interfaces for controls with widgets, and PaintedControl interfaces, made
 * on first request and kept by id in painted_, for painted ones. Change notices reach only painted
 * interfaces already made; the destructor unregisters the window and deletes them.
 */
#include "AccessibleControls.h"

#include "ChildlessInterface.h"
#include "Control.h"
#include "ControlStore.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace platform {

// painted_ stores the ids as unsigned, so the two types must agree.
static_assert(std::is_same_v<QAccessible::Id, unsigned>, "painted_ holds interface ids");

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The windows whose controls are listed, so that Qt's factory knows them.
std::map<const QObject*, AccessibleControls*>& listedWindows() {
    // A function-local static built on first use; each AccessibleControls adds its window on
    // construction and removes it on destruction.
    static std::map<const QObject*, AccessibleControls*> windows;
    return windows;
}

// Where a control stands, in twips: the same whatever the scale at which
// the window is drawn.
QRectF twipRect(const Control& control) {
    // Position comes from the control's live Left and Top, size from its spec's rectangle.
    return {control.left, control.top, static_cast<qreal>(control.spec->rect.width),
            static_cast<qreal>(control.spec->rect.height)};
}

AccessibleControls* listedControls(const QObject* window) {
    const auto found = listedWindows().find(window);
    return found != listedWindows().end() ? found->second : nullptr;
}

// A painted control: it has no widget, so it speaks for itself. Made on a
// reader's first question and kept, under one id, until the window goes.
class PaintedControl : public ChildlessInterface, public QAccessibleActionInterface {
public:
    // The owner's destructor deletes every such interface it made, so owner_ outlives it.
    PaintedControl(AccessibleControls& owner, AccessibleControls::Readable readable)
        : ChildlessInterface(owner.window())
        , owner_(owner)
        , readable_(readable) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? owner_.name(readable_) : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override { return owner_.screenRect(*readable_.control); }

    // Only buttons and pictures get roles of their own; Text and Widget entries read as static
    // text.
    QAccessible::Role role() const override {
        switch (readable_.spec->role) {
        case AccessibleRole::Button:
            return QAccessible::Button;
        case AccessibleRole::Picture:
            return QAccessible::Graphic;
        case AccessibleRole::Text:
        case AccessibleRole::Widget:
            break;
        }
        return QAccessible::StaticText;
    }

    // Only the disabled flag is set; hidden controls are simply left out of the children.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.disabled = !readable_.control->enabled;
        return state;
    }

    // Only button entries expose the action interface, so only they can be pressed by a reader.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface &&
            readable_.spec->role == AccessibleRole::Button) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            owner_.press(*readable_.control);
        }
    }
    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

private:
    AccessibleControls& owner_;
    AccessibleControls::Readable readable_;
};

// The window: Qt's own interface for a widget, whose children are the
// listed controls now visible, in reading order.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    // Every call rebuilds the children list, which may make painted interfaces; once the window is
    // unregistered, Qt's default answers.
    int childCount() const override {
        AccessibleControls* listed = controls();
        return listed != nullptr ? static_cast<int>(listed->children().size())
                                 : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override {
        AccessibleControls* listed = controls();
        if (listed == nullptr) {
            return QAccessibleWidget::child(index);
        }
        const auto children = listed->children();
        // cmp_less compares the signed index with the unsigned size safely from sign conversion;
        // out-of-range indexes give null.
        return index >= 0 && std::cmp_less(index, children.size()) ? children[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        AccessibleControls* listed = controls();
        if (listed == nullptr) {
            return QAccessibleWidget::indexOfChild(child);
        }
        const auto children = listed->children();
        const auto found = std::find(children.begin(), children.end(), child);
        return found != children.end() ? static_cast<int>(found - children.begin()) : -1;
    }

    // x and y are screen coordinates, matching the rects children report. A child with a widget
    // wins at once; otherwise the first painted child in reading order containing the point is
    // kept.
    QAccessibleInterface* childAt(int x, int y) const override {
        AccessibleControls* listed = controls();
        if (listed == nullptr) {
            return QAccessibleWidget::childAt(x, y);
        }
        // Text boxes and buttons lie above every painted control.
        QAccessibleInterface* painted = nullptr;
        for (QAccessibleInterface* child : listed->children()) {
            if (child->rect().contains(x, y)) {
                if (child->object() != nullptr) {
                    return child;
                }
                painted = painted != nullptr ? painted : child;
            }
        }
        return painted;
    }

private:
    // None once the window is being torn down.
    AccessibleControls* controls() const { return listedControls(object()); }
};

void tell(QAccessibleInterface* iface, QAccessible::Event event) {
    QAccessibleEvent told(iface, event);
    QAccessible::updateAccessibility(&told);
}

// Returning null leaves the object to Qt's other factories; only registered windows get a
// WindowInterface.
QAccessibleInterface* windowFactory(const QString& /*className*/, QObject* object) {
    if (object != nullptr && object->isWidgetType() && listedControls(object) != nullptr) {
        return new WindowInterface(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

AccessibleControls::AccessibleControls(QWidget& window, ControlStore& store,
                                       std::span<const AccessibleSpec> specs, Click click)
    : window_(window)
    , store_(store)
    , specs_(specs)
    , click_(std::move(click))
    , announcer_(window) {
    // The static's initializer runs once per process, so a second window does not install the
    // factory again.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    listedWindows()[&window_] = this;
}

AccessibleControls::~AccessibleControls() {
    // Unregistering first makes the window's interface fall back to Qt's defaults before the
    // painted interfaces are deleted.
    listedWindows().erase(&window_);
    for (const auto& [control, id] : painted_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

void AccessibleControls::nameWidgets() {
    for (const AccessibleSpec& spec : specs_) {
        if (spec.role == AccessibleRole::Widget && !spec.words.empty()) {
            // Only Widget entries with words are named; those widgets then speak through their own
            // interfaces.
            store_.find(spec.control).widget->setAccessibleName(fromUtf8(spec.words));
        }
    }
}

const std::vector<AccessibleControls::Readable>& AccessibleControls::readables() {
    // Built once; if the specs yield no controls it is rebuilt on every call.
    if (readables_.empty()) {
        for (const AccessibleSpec& spec : specs_) {
            // An entry for one index reads one control; an entry for every index reads each
            // control whose spec has that name, in the store's order.
            if (spec.control.index != kEveryIndex) {
                readables_.push_back({&store_.find(spec.control), &spec});
                continue;
            }
            for (Control& control : store_.all()) {
                if (control.spec->name == spec.control.name) {
                    readables_.push_back({&control, &spec});
                }
            }
            // Records the place now, so placeChanged tells only of a later change.
            if (spec.naming == Naming::Place) {
                toldPlace_ = place();
            }
        }
    }
    return readables_;
}

QAccessibleInterface* AccessibleControls::interfaceOf(const Readable& readable) {
    // Widget controls use the interface Qt makes for the widget; painted ones reuse the id kept in
    // painted_, or are made and registered once, Qt then holding the object until
    // deleteAccessibleInterface.
    if (readable.control->widget != nullptr) {
        return QAccessible::queryAccessibleInterface(readable.control->widget);
    }
    const auto made = painted_.find(readable.control);
    if (made != painted_.end()) {
        return QAccessible::accessibleInterface(made->second);
    }
    auto* painted = new PaintedControl(*this, readable);
    painted_[readable.control] = QAccessible::registerAccessibleInterface(painted);
    return painted;
}

std::vector<QAccessibleInterface*> AccessibleControls::children() {
    std::vector<QAccessibleInterface*> children;
    std::vector<QWidget*> listed;
    // Every readable widget is listed, hidden or not, so hidden ones are not picked up again below
    // as the window's own widgets.
    for (const Readable& readable : readables()) {
        if (readable.control->widget != nullptr) {
            listed.push_back(readable.control->widget);
        }
        if (readable.control->visible) {
            children.push_back(interfaceOf(readable));
        }
    }
    // Widgets of the window's own, not made from its layout, come last.
    for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only direct children that are not separate windows, are visible within this window and
        // belong to no readable.
        if (!child->isWindow() && child->isVisibleTo(&window_) &&
            std::find(listed.begin(), listed.end(), child) == listed.end()) {
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child)) {
                children.push_back(iface);
            }
        }
    }
    return children;
}

QString AccessibleControls::name(const Readable& readable) const {
    const AccessibleSpec& spec = *readable.spec;
    QString detail;
    // Example: words "Picture" with an Ordinal entry for the control at index 2 read "Picture 3".
    switch (spec.naming) {
    case Naming::Words:
        break;
    case Naming::Caption:
        // A caption's runs of spaces only break its lines.
        detail = readable.control->caption.simplified();
        break;
    case Naming::Ordinal:
        detail = QString::number(readable.control->spec->index + 1);
        break;
    case Naming::Place:
        detail = place();
        break;
    }
    const QString words = fromUtf8(spec.words);
    // With either part empty the other stands alone, with no stray space.
    if (words.isEmpty() || detail.isEmpty()) {
        return words + detail;
    }
    return words + u' ' + detail;
}

// Converts twips to pixels at the store's scale, widens to whole pixels, shifts by the store's
// origin, then maps to global screen coordinates, as Qt expects.
QRect AccessibleControls::screenRect(const Control& control) const {
    // The client area may be drawn smaller or larger than its full size,
    // and away from the window's corner.
    const QRect area = pixelRect(twipRect(control), PixelPitch::atScale(store_.scale()))
                           .toAlignedRect()
                           .translated(store_.origin());
    return {window_.mapToGlobal(area.topLeft()), area.size()};
}

// The queued call runs click_ from the window's event loop after doAction has returned; control is
// captured by reference.
void AccessibleControls::press(Control& control) {
    // A reader waits for its call to return; the click's handler may open
    // a message box and wait for the user.
    QMetaObject::invokeMethod(
        &window_, [this, &control] { click_(control); }, Qt::QueuedConnection);
}

// Only a reader that has asked for a control is told of its changes: with
// none running, nothing is made and nothing is looked up.

void AccessibleControls::captionChanged(const Control& control) {
    // Only an interface a reader already has, for a control now visible, is told; hidden ones are
    // not among the children.
    const auto made = painted_.find(&control);
    if (made != painted_.end() && control.visible) {
        tell(QAccessible::accessibleInterface(made->second), QAccessible::NameChanged);
    }
}

void AccessibleControls::placeChanged() {
    if (painted_.empty()) {
        return;
    }
    for (const Readable& readable : readables()) {
        // Only Place entries whose interface already exists are considered, and each is told only
        // when the place differs from the one last told.
        if (readable.spec->naming != Naming::Place || !painted_.contains(readable.control)) {
            continue;
        }
        const QString now = place();
        if (now != toldPlace_) {
            toldPlace_ = now;
            tell(interfaceOf(readable), QAccessible::NameChanged);
        }
    }
}

void AccessibleControls::visibilityChanged(const Control& control) {
    // A widget tells its own showing and hiding.
    if (painted_.empty() || control.widget != nullptr) {
        return;
    }
    // Looking up the readable may make this control's interface, when a reader has asked for
    // others but not yet this one.
    for (const Readable& readable : readables()) {
        if (readable.control == &control) {
            tell(interfaceOf(readable),
                 control.visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        }
    }
}

} // namespace platform
