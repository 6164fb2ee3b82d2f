#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTimer>

class QWidget;

// Real mouse and keyboard input sent from inside the test process through
// the X server's XTEST extension: the server treats it as a device's input
// and delivers it to the program exactly as it delivers a child's. Unlike a
// run of xdotool per event it costs no process, so thousands of events take
// seconds.
class XTestInput : public QAbstractNativeEventFilter {
public:
    enum Modifier { NoModifier = 0, Shift = 1, Control = 2 };

    XTestInput();
    ~XTestInput() override;
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // Connected to the X server, and the server offers XTEST.
    bool ready() const { return display_ != nullptr; }

    // Pointer to a point of the screen, then a left-button press and release.
    void click(QPoint global);
    void moveTo(QPoint global);
    // One key by its X name ("Tab", "Return", "v"), with modifiers held.
    bool key(const char* name, int modifiers = NoModifier);
    // One character, with Shift where the keyboard needs it. A character
    // the keyboard lacks goes to a spare key first, as xdotool does, and
    // the key is pressed once the program in window has seen the new
    // keyboard map. False when no key gives the character.
    bool type(QChar character, const QWidget& window);

    // Waits until the program has handled every event sent so far: a mark
    // sent to the window behind them reaches this process after them, and
    // its windowing events are delivered in the same pass that reads the
    // mark. False if that took longer than limitMs.
    bool handled(const QWidget& window, int limitMs);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void tapKeyCode(unsigned keyCode, int modifiers);
    void pressModifiers(int modifiers, bool down);
    // The spare key that types the character, mapping it there if needed.
    unsigned spareKeyFor(QChar character, bool& remapped);
    // Takes in what the server tells this connection (every client hears of
    // a changed keyboard map), which would otherwise pile up unread.
    void readOwnEvents();

    struct _XDisplay* display_ = nullptr;
    unsigned long markAtom_ = 0;
    quint32 marksSent_ = 0;
    quint32 marksSeen_ = 0;
    // The keys the keyboard leaves without a character, least recently
    // used first, and what each was given (to give back at the end).
    QList<unsigned> spareKeys_;
    QHash<unsigned, QChar> lentTo_;
    // Wakes the waiting loop now and then, so its time limit is checked
    // even when nothing else happens.
    QTimer wake_;
};
