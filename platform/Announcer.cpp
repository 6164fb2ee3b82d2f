#include "Announcer.h"

#include "ChildlessInterface.h"

#include <QWidget>

#include <utility>

namespace platform {

namespace {

// The sentence last announced, as a notification of the window.
class Announcement : public ChildlessInterface {
public:
    Announcement(QWidget& window, QString sentence)
        : ChildlessInterface(window)
        , sentence_(std::move(sentence)) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? sentence_ : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    // Nowhere on the screen: it is heard, not seen.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    const QString sentence_;
};

} // namespace

Announcer::Announcer(QWidget& window)
    : window_(window) {}

Announcer::~Announcer() {
    if (id_ != 0) {
        QAccessible::deleteAccessibleInterface(id_);
    }
}

void Announcer::announce(const QString& sentence) {
    if (!QAccessible::isActive()) {
        return;
    }
    // Each sentence is a new object: a reader keeps the names it has read,
    // and a name change would not reach it with the new words.
    if (id_ != 0) {
        QAccessible::deleteAccessibleInterface(id_);
    }
    id_ = QAccessible::registerAccessibleInterface(new Announcement(window_, sentence));
    QAccessibleEvent shown(QAccessible::accessibleInterface(id_), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace platform
