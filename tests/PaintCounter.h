#pragma once

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

// The paints a widget receives and the area they cover, from when it is made.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints() const { return paints_; }
    const QRegion& painted() const { return painted_; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
            painted_ += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    int paints_ = 0;
    QRegion painted_;
};
