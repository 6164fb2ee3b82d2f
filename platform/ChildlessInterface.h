#pragma once

#include <QAccessibleInterface>
#include <QWidget>
#include <QWindow>

namespace platform {

// An accessible object of a window that has no widget and no children of
// its own (a painted control, an announcement): what every such object
// answers alike, so that each says only what is its own.
class ChildlessInterface : public QAccessibleInterface {
public:
    explicit ChildlessInterface(QWidget& window)
        : window_(window) {}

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

protected:
    QWidget& window_;
};

} // namespace platform
