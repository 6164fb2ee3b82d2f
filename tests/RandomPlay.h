#pragma once

#include "PlayInvariants.h"
#include "ShownGame.h"
#include "XTestInput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QPushButton;

// What a run of random play did.
struct PlayFigures {
    qint64 events = 0;  // real X events: clicks and key strokes
    qint64 actions = 0; // a click, a key, or an answer typed and sent
    int gamesFinished = 0;
    int printPresses = 0;
    int newPresses = 0;
    int messages = 0;      // message boxes closed
    int windowsClosed = 0; // by Exit; the program was started again
};

// Seeded random play on the real window with real X input: clicks anywhere
// and on every control, keys, typed and pasted text, New, Print and the
// message boxes they bring, biased towards right answers so that games get
// to cell 70. After every event the game's invariants are checked; the
// first that breaks stops play and prints the seed, the events before it
// and how to replay them.
class RandomPlay {
public:
    // The run's events are written to logPath as they are sent; replayHint
    // is the command that runs this play again, less the seed and count.
    RandomPlay(quint32 seed, XTestInput& input, const QString& logPath, const QString& replayHint);
    ~RandomPlay();
    RandomPlay(const RandomPlay&) = delete;
    RandomPlay& operator=(const RandomPlay&) = delete;

    // Plays until `events` events have been sent; false if something broke.
    bool play(qint64 events);
    const PlayFigures& figures() const { return figures_; }

private:
    struct Dice;
    enum class Action;

    void act(Action action, const Dice& dice);
    // Sends one event and checks the game after it; false once broken.
    // pressed: the button the event presses, if any.
    bool send(const QString& what, const std::function<void()>& input, QPushButton* pressed);
    bool click(const QString& what, QPoint at);
    bool key(const QString& what, const char* name, int modifiers = 0);
    bool type(const QString& what, const QString& text);
    bool typeAnswer(const QString& what, const QString& digits, quint32 roll);
    bool paste(const QString& what, const QString& text);
    QPushButton* buttonAt(QPoint at) const;
    QPushButton* focusedButton() const;
    void afterEvent(const QString& pressed);
    void openWindow();
    void closeMessageBox();
    void fail(const QString& what);
    void log(const QString& line);

    quint32 seed_;
    XTestInput& input_;
    QString replayHint_;
    QRandomGenerator dice_;
    QRandomGenerator closer_;
    PlayInvariants invariants_;
    std::unique_ptr<ShownGame> game_;
    game::Cell lastPosition_ = game::kFirstCell;
    PlayFigures figures_;
    QFile log_;
    QStringList recent_;
    QString broken_;
    QTimer boxWatch_;
    // The open message box; a box that closed reads null, even when the
    // next one takes its place in memory.
    QPointer<QMessageBox> box_;
    QElapsedTimer boxOpen_;
    QElapsedTimer boxTried_;
};
