#pragma once

#include "AccessibleSpec.h"
#include "Announcer.h"

#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <span>
#include <utility>
#include <vector>

class QAccessibleInterface;
class QWidget;

namespace platform {

struct Control;
class ControlStore;

// A window's controls as assistive technology sees them: the controls its
// layout lists, in reading order, while they are visible. Buttons are Qt's
// own accessible widgets and text boxes have theirs (TextBoxAccessible); the
// painted controls get interfaces of their own, made when a reader first
// asks for them. Nothing here is built while no assistive technology is
// running.
class AccessibleControls {
public:
    using Click = std::function<void(Control&)>;
    // The place a Place entry names, e.g. the caption of the token's cell.
    using PlaceName = std::function<QString()>;

    // A listed control, with the entry that names it.
    struct Readable {
        Control* control;
        const AccessibleSpec* spec;
    };

    AccessibleControls(QWidget& window, ControlStore& store, std::span<const AccessibleSpec> specs,
                       Click click);
    ~AccessibleControls();
    AccessibleControls(const AccessibleControls&) = delete;
    AccessibleControls& operator=(const AccessibleControls&) = delete;

    // Gives the text boxes and buttons the names their entries hold; the
    // window calls it once they are made.
    void nameWidgets();

    // The readable controls now visible, in reading order.
    std::vector<QAccessibleInterface*> children();
    QWidget& window() const { return window_; }

    // What a painted control's interface says.
    QString name(const Readable& readable) const;
    QRect screenRect(const Control& control) const;
    // Clicks the control as the mouse does, once the reader's call returns.
    void press(Control& control);

    // Where the Place entries' names come from; empty until given.
    void namePlaceWith(PlaceName placeName) { placeName_ = std::move(placeName); }

    // A label's caption, the named place or a control's visibility changed:
    // a reader is told what it now reads differently.
    void captionChanged(const Control& control);
    void placeChanged();
    void visibilityChanged(const Control& control);

    // Says what just happened, for a reader to speak at once, wherever the
    // focus is.
    void announce(const QString& sentence) { announcer_.announce(sentence); }
    // Whether a reader would hear an announcement now: without one, the
    // sentence need not even be made.
    static bool heard() { return QAccessible::isActive(); }

private:
    const std::vector<Readable>& readables();
    QAccessibleInterface* interfaceOf(const Readable& readable);
    QString place() const { return placeName_ ? placeName_() : QString(); }

    QWidget& window_;
    ControlStore& store_;
    std::span<const AccessibleSpec> specs_;
    Click click_;
    PlaceName placeName_;
    std::vector<Readable> readables_;            // found on first use
    std::map<const Control*, unsigned> painted_; // ids of the interfaces made so far
    QString toldPlace_;                          // the place last told
    Announcer announcer_;
};

} // namespace platform
