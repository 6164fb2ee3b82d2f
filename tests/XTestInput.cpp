/*
 * Injects pointer and key events through its own X connection and can wait until the program has
 * handled them. A character with no key is typed by lending it a key the keyboard map leaves
 * empty. The code then waits, through handled(), until the program has seen the changed map.
 * handled() sends a numbered client message to the window; the native event filter installed by
 * the constructor records that number when Qt reads it.
 */
#include "XTestInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

// Keysyms of characters beyond Latin-1 are the character's code plus this.
constexpr KeySym kUnicodeKeysym = 0x01000000;
// Codes below this are Latin-1, whose keysyms equal the code itself.
constexpr unsigned kLatin1End = 0x100;
// Two keysyms per spare key, unshifted and shifted, both the character.
constexpr int kSymsPerSpareKey = 2;
constexpr int kWakeMs = 20;
// Longest the program may take to read a changed keyboard map.
constexpr int kKeymapLimitMs = 5000;

KeySym keysymOf(QChar character) {
    const unsigned code = character.unicode();
    // For example U+03B1 becomes keysym 0x010003B1, while 'a' (0x61) stays 0x61.
    return code < kLatin1End ? KeySym(code) : kUnicodeKeysym + code;
}

} // namespace

XTestInput::XTestInput() {
    wake_.setInterval(kWakeMs);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    display_ = display;
    markAtom_ = XInternAtom(display_, "ARQAM_TEST_INPUT_HANDLED", False);
    int minCode = 0;
    int maxCode = 0;
    XDisplayKeycodes(display_, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display_, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    for (int code = minCode; map != nullptr && code <= maxCode; ++code) {
        // The map holds perCode keysyms per key code from minCode on, so with minCode 8 and
        // perCode 7, key 10 starts at entry 14.
        const KeySym* syms = map + (code - minCode) * perCode;
        if (std::all_of(syms, syms + perCode, [](KeySym sym) { return sym == NoSymbol; })) {
            spareKeys_.append(unsigned(code));
        }
    }
    XFree(map);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XTestInput::~XTestInput() {
    if (display_ == nullptr) {
        return;
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
    KeySym none[kSymsPerSpareKey] = {NoSymbol, NoSymbol};
    // Every lent key goes back to no symbols, and XSync makes the server apply that before the
    // connection closes.
    for (unsigned keyCode : lentTo_.keys()) {
        XChangeKeyboardMapping(display_, int(keyCode), kSymsPerSpareKey, none, 1);
    }
    XSync(display_, False);
    XCloseDisplay(display_);
}

void XTestInput::moveTo(QPoint global) {
    XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
    XFlush(display_);
}

void XTestInput::click(QPoint global) {
    constexpr unsigned kLeftButton = 1;
    XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(display_, kLeftButton, True, CurrentTime);
    XTestFakeButtonEvent(display_, kLeftButton, False, CurrentTime);
    XFlush(display_);
}

void XTestInput::pressModifiers(int modifiers, bool down) {
    if (modifiers & Control) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XK_Control_L), down, CurrentTime);
    }
    if (modifiers & Shift) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XK_Shift_L), down, CurrentTime);
    }
}

void XTestInput::tapKeyCode(unsigned keyCode, int modifiers) {
    pressModifiers(modifiers, true);
    XTestFakeKeyEvent(display_, keyCode, True, CurrentTime);
    XTestFakeKeyEvent(display_, keyCode, False, CurrentTime);
    pressModifiers(modifiers, false);
    XFlush(display_);
}

bool XTestInput::key(const char* name, int modifiers) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
    if (code == 0) {
        return false;
    }
    tapKeyCode(code, modifiers);
    return true;
}

unsigned XTestInput::spareKeyFor(QChar character, bool& remapped) {
    for (auto key = spareKeys_.begin(); key != spareKeys_.end(); ++key) {
        // A key already lent this character moves to the end as most recently used and needs no
        // new map. With spare keys 200 and 201, typing x, y, x maps 200, then 201, and the second
        // x reuses 200.
        if (lentTo_.contains(*key) && lentTo_.value(*key) == character) {
            const unsigned code = *key;
            spareKeys_.erase(key);
            spareKeys_.append(code);
            remapped = false;
            return code;
        }
    }
    // Otherwise the least recently used key is taken, even if it holds another character, and
    // moves to the end. type() has already checked that the list is not empty.
    const unsigned code = spareKeys_.takeFirst();
    spareKeys_.append(code);
    KeySym syms[kSymsPerSpareKey] = {keysymOf(character), keysymOf(character)};
    XChangeKeyboardMapping(display_, int(code), kSymsPerSpareKey, syms, 1);
    lentTo_[code] = character;
    remapped = true;
    return code;
}

bool XTestInput::type(QChar character, const QWidget& window) {
    const KeySym sym = keysymOf(character);
    if (const KeyCode code = XKeysymToKeycode(display_, sym);
        code != 0 && !lentTo_.contains(code)) {
        // The keysym at group 0, level 0 decides: when it is not the character, the character is
        // taken to need Shift.
        const bool unshifted = XkbKeycodeToKeysym(display_, code, 0, 0) == sym;
        tapKeyCode(code, unshifted ? NoModifier : Shift);
        return true;
    }
    if (spareKeys_.isEmpty()) {
        return false;
    }
    bool remapped = false;
    const unsigned code = spareKeyFor(character, remapped);
    // Only a fresh mapping waits for the program to read the map; on timeout nothing is typed.
    if (remapped && !handled(window, kKeymapLimitMs)) {
        return false;
    }
    tapKeyCode(code, NoModifier);
    return true;
}

void XTestInput::readOwnEvents() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MappingNotify) {
            // Updates Xlib's cached map for this connection, so later XKeysymToKeycode calls see
            // the lent keys.
            XRefreshKeyboardMapping(&event.xmapping);
        }
    }
}

bool XTestInput::handled(const QWidget& window, int limitMs) {
    XEvent mark{};
    mark.xclient.type = ClientMessage;
    mark.xclient.window = window.winId();
    mark.xclient.message_type = markAtom_;
    mark.xclient.format = 32;
    // Each mark carries a new number, so the last number the filter saw equals marksSent_ only
    // once this mark has arrived.
    mark.xclient.data.l[0] = long(++marksSent_);
    // No event mask: the server hands it to the window's owner, this very
    // process, behind everything the input above made it send there. The
    // server has it before the program handles anything, so a window that
    // the input closes (and Qt destroys) still gets it.
    XSendEvent(display_, window.winId(), False, NoEventMask, &mark);
    XSync(display_, False);
    // XSync makes the server process the input and the mark; whatever it queued for this
    // connection is then drained.
    readOwnEvents();
    QElapsedTimer waited;
    waited.start();
    wake_.start();
    while (marksSeen_ != marksSent_ && waited.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    wake_.stop();
    // What the handlers posted (repaints, deferred work) goes out too.
    QCoreApplication::processEvents();
    return marksSeen_ == marksSent_;
}

bool XTestInput::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    constexpr uint8_t kSentFlag = 0x80;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The server sets the top bit on events delivered by XSendEvent, so that bit is masked off
    // before the type is compared.
    if ((event->response_type & ~kSentFlag) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != markAtom_) {
        return false;
    }
    marksSeen_ = client->data.data32[0];
    // Returning true keeps Qt from handling the mark itself.
    return true;
}
