#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

// One output of a weston that tests/with-services started, as a test sees it
// from outside: the socket a program shows its window on, what weston's
// scene graph says of that window, and the X window weston draws the output
// into, whose pixels the test reads and to which it sends keys and clicks
// through XTEST, as a keyboard and a mouse would.
class WestonOutput {
public:
    // The output whose variables start with prefix ("ARQAM_WAYLAND" names
    // ARQAM_WAYLAND_DISPLAY, ARQAM_WAYLAND_X_DISPLAY, ARQAM_WAYLAND_X_WINDOW).
    explicit WestonOutput(const QString& prefix);
    ~WestonOutput();
    WestonOutput(const WestonOutput&) = delete;
    WestonOutput& operator=(const WestonOutput&) = delete;

    // The variables are set, the X server answers and offers XTEST.
    bool ready() const { return display_ != nullptr; }
    // The WAYLAND_DISPLAY value that reaches weston.
    QString socket() const { return socket_; }

    // A program's top-level window, in the output's pixels: the whole
    // surface (the client area and the frame Qt draws around it) and the
    // area the program paints opaque, which is its client area.
    struct Window {
        QRect whole;
        QRect client;
    };
    // The window program pid shows on the output, once weston shows it
    // with its client area; nothing when weston knows no such window.
    std::optional<Window> windowOf(qint64 pid) const;
    // The output's place and size, as weston reports them.
    QRect geometry() const;

    // What the output shows now.
    QImage picture() const;
    // Keys, by their X names, go to the window weston gives the keyboard
    // to, the one it activated last.
    void key(const char* name);
    // A left click at a point of the output, on a window of program pid:
    // pressed once weston has told the program the pointer is there (the
    // program then shows its own cursor), as a hand that moves the mouse
    // and then clicks. False if the program never showed its cursor.
    bool click(QPoint at, qint64 pid);

private:
    // weston-debug's account of every output, layer and view.
    QString sceneGraph() const;
    void moveTo(QPoint at);
    // Beside the output, in the far corner of its X screen, so that the next
    // click enters weston's window, which weston needs before it follows
    // the pointer. On the way out it passes the output's far corner, where
    // weston leaves its cursor, hiding nothing of a window that fits.
    void parkPointer();

    QString socket_;
    unsigned long window_ = 0;
    struct _XDisplay* display_ = nullptr;
};
