#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace platform {

// Says a sentence to a screen reader without moving the focus: an object
// of the notification role, child of the window, whose name is the
// sentence, made anew for each sentence and telling that it shows.
// Orca speaks a notification as it shows, as it speaks alerts; a name
// change of a control that has not the focus it keeps silent. The object
// is not listed among the window's children, so a reader walking the
// window never meets an old sentence. Nothing is made while no assistive
// technology is running.
class Announcer {
public:
    explicit Announcer(QWidget& window);
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    void announce(const QString& sentence);

private:
    QWidget& window_;
    QAccessible::Id id_ = 0; // the last sentence's object; none made yet
};

} // namespace platform
