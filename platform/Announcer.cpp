#include "Announcer.h"

#include <QWidget>

#include <utility>

namespace platform {

namespace {

// The sentence last announced, as a notification of the window.
class Announcement : public QAccessibleInterface {
public:
    Announcement(QWidget& window, QString sentence)
        : window_(window)
        , sentence_(std::move(sentence)) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_.windowHandle(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation /*match*/) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&window_);
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? sentence_ : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    // Nowhere on the screen: it is heard, not seen.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QWidget& window_;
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
