/*
 * Drives a shown game window with seeded random clicks, keys, typed and pasted text, and stops at
 * the first rule that breaks. play draws six numbers a step, picks an action by weight and hands
 * it to act, which turns it into real events through click, key, type or paste. Each event goes
 * through send, which logs it, waits for the window to handle it, then lets afterEvent check Qt
 * warnings, an unexpected close and PlayInvariants. A polling timer closes message boxes with a
 * random stream of its own, and fail records only the first break and prints the replay details.
 */
#include "RandomPlay.h"

#include "WindowPlaces.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>

using namespace game::controls;
using namespace WindowPlaces;

namespace {

// Longest an event may take to be handled, a page printed included, before
// the window counts as hung.
constexpr int kAnswerLimitMs = 15000;
// How often open message boxes are looked for, and how long one gets to
// close after a try before the next.
constexpr int kBoxWatchMs = 10;
constexpr int kBoxRetryMs = 500;
// Events printed when play breaks; all of them are in the log file.
constexpr qsizetype kRecentEvents = 60;
// shown() writes out at most this many code units of a text and gives the full length for the
// rest.
constexpr qsizetype kShownCharacters = 40;
// A click lands this far inside a control's edges, clear of its neighbours.
constexpr int kInset = 2;

// Digits as a child's keyboard gives them: Latin, Arabic-Indic, Persian.
constexpr std::array<char16_t, 3> kZeros{u'0', u'\u0660', u'\u06F0'};
const QString kLatinLetters =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kArabicLetters = QStringLiteral("ابتثجحخدذرزسشصضطظعغفقكلمنهوي");

// What pastes bring: the right answer now and then, and the awkward rest.
const QStringList kPasteSamples{
    QStringLiteral("سارة Sara 😀 ٥ 7"),
    QStringLiteral("\u202Eسارة\u202C 12"),
    QStringLiteral("\u200F١٠\u200E"),
    QStringLiteral("\u2067Sara\u2069 \u2066٥\u2069"),
    QStringLiteral("\u061C٥"),
    QStringLiteral("1😀"),
    QStringLiteral("🇸🇦🇪🇬"),
    QStringLiteral("👨‍👩‍👧‍👦"),
    QStringLiteral("e\u0301\u0301"),
    QStringLiteral("٥\u0651"),
    QStringLiteral("12\n"),
    QStringLiteral("\t7\t"),
    QStringLiteral("a\r\nb"),
    QStringLiteral(" 5 "),
    QStringLiteral("05"),
    QStringLiteral("\uFF15"),
    QString(QChar(0xD83D)),
    QString(QChar(0)),
};
// mixed() first picks one of these pools with equal odds, whatever its length, then one character
// from it, so rare kinds such as direction marks come up as often as letters.
const QStringList kPastePool{
    kLatinLetters,
    kArabicLetters,
    QStringLiteral("0123456789٠١٢٣٤٥٦٧٨٩۰۱۲۳۴۵۶۷۸۹"),
    QStringLiteral("  \u00A0\u3000"),
    QStringLiteral("😀🐍🪜🎈"),
    QStringLiteral("\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\u061C"),
    QStringLiteral("\n\t\r\u0007"),
    QStringLiteral("\u064B\u064E\u0650\u0651\u0652\u0301"),
};

// Chosen by dice[2] % PasteKinds; Mix has no case of its own and falls to the default, a short
// mixed text.
enum Paste { Empty, Long, Sample, Answer, Mix, PasteKinds };
// A long paste is 200 to 1999 code units: kLongPasteMin plus a draw below kLongPasteSpread.
constexpr int kLongPasteMin = 200;
constexpr int kLongPasteSpread = 1800;
constexpr int kShortPasteMax = 30;

// Adds one character or one surrogate pair at a time until the text has at least length code
// units, so it may end one unit over when the last pick is an emoji.
QString mixed(QRandomGenerator& random, int length) {
    QString text;
    while (text.size() < length) {
        const QString& pool = kPastePool[random.bounded(int(kPastePool.size()))];
        // Emoji take two code units: pick whole ones.
        const int at = random.bounded(int(pool.size()));
        // A low surrogate is the second half of its emoji, so the pair starts one unit earlier; in
        // the emoji pool, indices 0 and 1 both give the first emoji.
        text += pool[at].isLowSurrogate()    ? pool.mid(at - 1, 2)
                : pool[at].isHighSurrogate() ? pool.mid(at, 2)
                                             : QString(pool[at]);
    }
    return text;
}

// Expects ASCII digits and a script index below 3; each digit keeps its offset from '0' in the
// chosen script, so "12" in script 1 gives U+0661 U+0662.
QString inScript(const QString& digits, int script) {
    QString text;
    for (QChar digit : digits) {
        text += QChar(char16_t(kZeros[script] + (digit.unicode() - u'0')));
    }
    return text;
}

// Text for the log: characters that do not print (controls, direction
// marks, halves of emoji) shown by their codes.
QString shown(const QString& text) {
    QString out;
    for (QChar c : text.left(kShownCharacters)) {
        out +=
            c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
    }
    if (text.size() > kShownCharacters) {
        out += QStringLiteral("... (%1 code units)").arg(text.size());
    }
    return '"' + out + '"';
}

// The low bits of roll choose x and bits from 16 upwards choose y, both inside the inset
// rectangle. For a 50×30 rect at (10, 20) and roll 0x00050007: width 46, height 26, point (19,
// 27). A rect too small for the inset gets width or height 1 and so a fixed point.
QPoint pointIn(QRect rect, quint32 roll) {
    const int width = std::max(1, rect.width() - 2 * kInset);
    const int height = std::max(1, rect.height() - 2 * kInset);
    return rect.topLeft() + QPoint(kInset + int(roll % quint32(width)),
                                   kInset + int((roll >> 16) % quint32(height)));
}

// Function-local static so the free message handler can reach it; each RandomPlay clears it when
// it installs the handler.
QStringList& complaints() {
    static QStringList said;
    return said;
}
// Kept so noteComplaint can pass messages on and the destructor can put it back.
QtMessageHandler previousHandler = nullptr;

// Warnings, critical and fatal messages are kept for afterEvent to fail on; every message, debug
// included, still goes to the handler that was there before.
void noteComplaint(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        complaints().append(message);
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

} // namespace

// Every action draws the same six numbers, whichever it uses, so that a
// replay with the same seed keeps step with the run it repeats even where
// the game took another turn (its questions come from its own timers).
struct RandomPlay::Dice {
    // Index 0 picks the action, 1 to 3 the action's own choices, 4 the point of a click, 5 the
    // seed for paste and name text.
    std::array<quint32, 6> values;
    quint32 operator[](std::size_t i) const { return values[i]; }
};

enum class RandomPlay::Action {
    RightAnswer,
    OtherAnswer,
    PadKey,
    OkButton,
    AnswerBox,
    NameBox,
    Thumbnail,
    HowToPlay,
    PrintButton,
    NewButton,
    ExitButton,
    Board,
    CountingPicture,
    Anywhere,
    Tab,
    ShiftTab,
    Enter,
    Escape,
    Space,
    Backspace,
    Letter,
    Digit,
    Paste,
    Name,
};

// The members are built in their declared order, so dice_ and closer_ are seeded before the log
// file opens.
RandomPlay::RandomPlay(quint32 seed, XTestInput& input, const QString& logPath,
                       const QString& replayHint)
    : seed_(seed)
    , input_(input)
    , replayHint_(replayHint)
    , dice_(seed)
    // Message boxes come when the printer answers: their closing draws from
    // a stream of its own.
    , closer_(~seed)
    , log_(logPath) {
    // Complaints left by an earlier run would fail this one at its first event.
    complaints().clear();
    previousHandler = qInstallMessageHandler(noteComplaint);
    log_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    log(QStringLiteral("seed %1").arg(seed));
    // Message boxes are modal and run their own event loop; this timer also fires there, so boxes
    // opened while an event is handled still get closed.
    QObject::connect(&boxWatch_, &QTimer::timeout, &boxWatch_, [this] { closeMessageBox(); });
    boxWatch_.start(kBoxWatchMs);
    openWindow();
}

// Puts the previous message handler back so later code's warnings are no longer collected.
RandomPlay::~RandomPlay() {
    boxWatch_.stop();
    qInstallMessageHandler(previousHandler);
    log_.close();
}

// Every line goes to the file; only the last kRecentEvents stay in recent_ for the failure report.
void RandomPlay::log(const QString& line) {
    log_.write(line.toUtf8() + '\n');
    recent_.append(line);
    if (recent_.size() > kRecentEvents) {
        recent_.removeFirst();
    }
}

// The old window is destroyed before the new one is built, so two never exist at once.
// lastPosition_ is read from the new game so that a new game on its first cell is not logged as
// leaving cell 70.
void RandomPlay::openWindow() {
    game_.reset();
    game_ = std::make_unique<ShownGame>();
    invariants_.newWindow();
    if (!game_->exposed()) {
        fail(QStringLiteral("the window did not show"));
    }
    lastPosition_ = game_->position();
}

// Stops on the event count, not the action count; an action that types several characters may take
// figures_.events past events.
bool RandomPlay::play(qint64 events) {
    using enum Action;
    // How often each action comes, in play and once the game has reached
    // cell 70. Right answers keep games moving; at the end, Print and New.
    struct Weight {
        Action action;
        int playing;
        int finished;
    };
    // Played weights sum to 921 and finished weights to 851, so at the end Print and New together
    // get 300 in 851.
    static constexpr std::array<Weight, 24> kWeights{{
        {RightAnswer, 300, 40},    {OtherAnswer, 50, 20}, {PadKey, 60, 20},    {OkButton, 30, 10},
        {AnswerBox, 30, 20},       {NameBox, 20, 20},     {Thumbnail, 20, 10}, {HowToPlay, 20, 20},
        {PrintButton, 5, 150},     {NewButton, 5, 150},   {ExitButton, 1, 1},  {Board, 20, 10},
        {CountingPicture, 20, 10}, {Anywhere, 40, 30},    {Tab, 30, 60},       {ShiftTab, 20, 40},
        {Enter, 30, 60},           {Escape, 20, 20},      {Space, 20, 40},     {Backspace, 20, 10},
        {Letter, 40, 20},          {Digit, 40, 20},       {Paste, 60, 40},     {Name, 20, 30},
    }};
    while (figures_.events < events && broken_.isEmpty()) {
        Dice dice{};
        for (quint32& value : dice.values) {
            value = dice_.generate();
        }
        const bool finished = game_->position() == game::kLastCell;
        int total = 0;
        for (const Weight& weight : kWeights) {
            total += finished ? weight.finished : weight.playing;
        }
        // Walks the table, subtracting weights until roll falls inside one. In play, roll 360
        // loses 300 for RightAnswer and 50 for OtherAnswer, leaving 10 < 60: PadKey.
        int roll = int(dice[0] % quint32(total));
        auto chosen = kWeights.begin();
        while (roll >= (finished ? chosen->finished : chosen->playing)) {
            roll -= finished ? chosen->finished : chosen->playing;
            ++chosen;
        }
        // Counted even when the action stops early because a click broke play.
        ++figures_.actions;
        act(chosen->action, dice);
    }
    log_.flush();
    return broken_.isEmpty();
}

void RandomPlay::act(Action action, const Dice& dice) {
    using enum Action;
    // Read before any event, since answering changes the expected answer.
    const QString answer = game_->expected();
    switch (action) {
    case RightAnswer:
        // Two times in three clicks the answer box first; after typing, OK one time in four and
        // Enter otherwise.
        if (dice[1] % 3 != 0 && !click("answer box", pointIn(kAnswerBoxPlace, dice[4]))) {
            return;
        }
        if (typeAnswer("the answer", answer, dice[2])) {
            dice[3] % 4 == 0 ? click("OK", pointIn(kOkPlace, dice[4])) : key("Enter", "Return");
        }
        return;
    case OtherAnswer:
        // A number from 0 to 11, which may by chance be the right answer.
        if (dice[1] % 2 == 0 && !click("answer box", pointIn(kAnswerBoxPlace, dice[4]))) {
            return;
        }
        if (typeAnswer("a number", QString::number(dice[3] % 12), dice[2])) {
            key("Enter", "Return");
        }
        return;
    case PadKey: {
        // Pad keys are indexed 0 to 9 and logged as 1 to 10.
        const int index = int(dice[1] % 10);
        if (click(QStringLiteral("pad key %1").arg(index + 1), pointIn(padKey(index), dice[4])) &&
            dice[2] % 2 == 0) {
            key("Enter", "Return");
        }
        return;
    }
    case OkButton:
        click("OK", pointIn(kOkPlace, dice[4]));
        return;
    case AnswerBox:
        click("answer box", pointIn(kAnswerBoxPlace, dice[4]));
        return;
    case NameBox:
        click("name box", pointIn(kNameBoxPlace, dice[4]));
        return;
    case Thumbnail: {
        const int index = int(dice[1] % 9);
        click(QStringLiteral("thumbnail %1").arg(index), pointIn(thumbnail(index), dice[4]));
        return;
    }
    case HowToPlay:
        click("How to play", pointIn(kHowToPlayPlace, dice[4]));
        return;
    case PrintButton:
        click("Print", pointIn(kPrintPlace, dice[4]));
        return;
    case NewButton:
        click("New", pointIn(kNewPlace, dice[4]));
        return;
    case ExitButton:
        click("Exit", pointIn(kExitPlace, dice[4]));
        return;
    case Board:
        click("board", pointIn(kBoard, dice[4]));
        return;
    case CountingPicture: {
        const int index = int(dice[1] % kCountingPictures);
        click(QStringLiteral("counting picture %1").arg(index),
              pointIn(WindowPlaces::countingPicture(index), dice[4]));
        return;
    }
    case Anywhere:
        click("anywhere", pointIn(kClientArea, dice[4]));
        return;
    case Tab:
        key("Tab", "Tab");
        return;
    case ShiftTab:
        key("Shift+Tab", "Tab", XTestInput::Shift);
        return;
    case Enter:
        // The keypad Enter one time in four.
        dice[1] % 4 == 0 ? key("keypad Enter", "KP_Enter") : key("Enter", "Return");
        return;
    case Escape:
        key("Escape", "Escape");
        return;
    case Space:
        key("Space", "space");
        return;
    case Backspace:
        key("Backspace", "BackSpace");
        return;
    case Letter: {
        // Both alphabets are single code units, so one unit is one letter.
        const QString letters = kLatinLetters + kArabicLetters;
        type("a letter", letters.mid(int(dice[1] % quint32(letters.size())), 1));
        return;
    }
    case Digit:
        type("a digit", inScript(QString::number(dice[1] % 10), int(dice[2] % 3)));
        return;
    case Paste: {
        // Box 2 clicks nothing and pastes into whatever has the focus.
        const int box = int(dice[1] % 3);
        if (box == 0 && !click("answer box", pointIn(kAnswerBoxPlace, dice[4]))) {
            return;
        }
        if (box == 1 && !click("name box", pointIn(kNameBoxPlace, dice[4]))) {
            return;
        }
        // Text of varying length draws from this local generator, so dice_ advances the same six
        // numbers a step whatever is pasted.
        QRandomGenerator random(dice[5]);
        QString text;
        switch (dice[2] % PasteKinds) {
        case Empty:
            break;
        case Long:
            text = mixed(random, kLongPasteMin + random.bounded(kLongPasteSpread));
            break;
        case Sample:
            text = kPasteSamples[random.bounded(int(kPasteSamples.size()))];
            break;
        case Answer:
            // The right answer, in one of the three digit scripts.
            text = inScript(answer, random.bounded(int(kZeros.size())));
            break;
        default:
            text = mixed(random, 1 + random.bounded(kShortPasteMax));
            break;
        }
        paste("paste", text);
        return;
    }
    case Name: {
        if (!click("name box", pointIn(kNameBoxPlace, dice[4]))) {
            return;
        }
        QRandomGenerator random(dice[5]);
        const QString letters = dice[2] % 2 == 0 ? kLatinLetters : kArabicLetters;
        QString name;
        // A name of 1 to 8 letters, all from one alphabet.
        for (int i = 1 + random.bounded(8); i > 0; --i) {
            name += letters[random.bounded(int(letters.size()))];
        }
        type("a name", name);
        return;
    }
    }
}

// Only an enabled push button counts, so a click on a disabled Print, New or Exit is not counted
// as a press.
QPushButton* RandomPlay::buttonAt(QPoint at) const {
    auto* button = qobject_cast<QPushButton*>(game_->form().childAt(at));
    return button != nullptr && button->isEnabled() ? button : nullptr;
}

QPushButton* RandomPlay::focusedButton() const {
    auto* button = qobject_cast<QPushButton*>(game_->form().focusWidget());
    return button != nullptr && button->isVisible() && button->isEnabled() ? button : nullptr;
}

// buttonAt is evaluated as an argument, before send runs the click, so it names the button under
// the point as it was before the event.
bool RandomPlay::click(const QString& what, QPoint at) {
    const QPoint global = game_->form().mapToGlobal(at);
    return send(
        QStringLiteral("click %1 at (%2, %3)").arg(what).arg(at.x()).arg(at.y()),
        [&] { input_.click(global); }, buttonAt(at));
}

bool RandomPlay::key(const QString& what, const char* name, int modifiers) {
    // Only these keys press the focused button; Tab, Escape and the others press none.
    const bool presses = qstrcmp(name, "Return") == 0 || qstrcmp(name, "KP_Enter") == 0 ||
                         qstrcmp(name, "space") == 0;
    return send(
        QStringLiteral("key %1").arg(what), [&] { input_.key(name, modifiers); },
        presses ? focusedButton() : nullptr);
}

// Each character is its own event, checked on its own; a character for which input_.type reports
// no key fails play.
bool RandomPlay::type(const QString& what, const QString& text) {
    for (QChar character : text) {
        bool typed = false;
        // The space bar presses a button that has the focus.
        QPushButton* pressed = character == ' ' ? focusedButton() : nullptr;
        if (!send(
                QStringLiteral("type %1: %2").arg(what, shown(character)),
                [&] { typed = input_.type(character, game_->form()); }, pressed)) {
            return false;
        }
        if (!typed) {
            fail(QStringLiteral("no key types %1").arg(shown(character)));
            return false;
        }
    }
    return true;
}

// roll % 3 picks the script and (roll / 3) % 6 the spacing: 0 a leading space, 1 a trailing one, 2
// to 5 none. Roll 7 gives script 1 and spacing 2: plain Arabic-Indic digits.
bool RandomPlay::typeAnswer(const QString& what, const QString& digits, quint32 roll) {
    constexpr quint32 kSpacings = 6; // a space before, a space after, or none
    const QString number = inScript(digits, int(roll % kZeros.size()));
    const quint32 spacing = (roll / kZeros.size()) % kSpacings;
    return type(what, spacing == 0 ? ' ' + number : spacing == 1 ? number + ' ' : number);
}

bool RandomPlay::paste(const QString& what, const QString& text) {
    // The clipboard is set before Ctrl+V is sent.
    QGuiApplication::clipboard()->setText(text);
    return send(
        QStringLiteral("%1 %2").arg(what, shown(text)),
        [&] { input_.key("v", XTestInput::Control); }, nullptr);
}

bool RandomPlay::send(const QString& what, const std::function<void()>& input,
                      QPushButton* pressed) {
    // Nothing is sent once play has broken, so the log ends at the break.
    if (!broken_.isEmpty()) {
        return false;
    }
    // Counted before logging, so each log line carries the event's number.
    ++figures_.events;
    const QString target = pressed != nullptr ? pressed->objectName() : QString();
    log(QStringLiteral("%1 %2%3")
            .arg(figures_.events)
            .arg(what, target.isEmpty() ? QString() : QStringLiteral(", pressing ") + target));
    input();
    // input_.handled waits up to kAnswerLimitMs for the window to handle the event.
    if (!input_.handled(game_->form(), kAnswerLimitMs)) {
        fail(
            QStringLiteral("the window did not handle the event within %1 ms").arg(kAnswerLimitMs));
        return false;
    }
    afterEvent(target);
    return broken_.isEmpty();
}

// Order matters: Qt complaints first, then whether the window closed, then the invariants of a
// window that is still open, then the cell count.
void RandomPlay::afterEvent(const QString& pressed) {
    if (!broken_.isEmpty()) {
        return;
    }
    if (!complaints().isEmpty()) {
        fail(QStringLiteral("Qt complained: ") + complaints().join(QStringLiteral(" | ")));
        return;
    }
    // A bool adds 0 or 1.
    figures_.printPresses += pressed == QLatin1String(kPrintButton.name.data());
    figures_.newPresses += pressed == QLatin1String(kNewButton.name.data());
    // A hidden window is accepted only after a press of Exit; then a new window replaces it, and
    // the closed game is not checked.
    if (!game_->form().isVisible()) {
        if (pressed != QLatin1String(kExitButton.name.data())) {
            fail(QStringLiteral("the window closed"));
            return;
        }
        ++figures_.windowsClosed;
        log(QStringLiteral("Exit closed the window: the program starts again"));
        openWindow();
        return;
    }
    const QString broken = invariants_.check(*game_);
    if (!broken.isEmpty()) {
        fail(broken);
        return;
    }
    const game::Cell position = game_->position();
    // Counts a game once, on arriving at cell 70, not for each event spent there.
    if (position == game::kLastCell && lastPosition_ != game::kLastCell) {
        ++figures_.gamesFinished;
        log(QStringLiteral("cell 70: the game is finished"));
    } else if (position != game::kLastCell && lastPosition_ == game::kLastCell) {
        log(QStringLiteral("a new game on cell %1").arg(position));
    }
    lastPosition_ = position;
}

// Runs every kBoxWatchMs; box_ follows the box already seen, so a new box is logged and timed
// once.
void RandomPlay::closeMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        box_ = nullptr;
        return;
    }
    if (box != box_) {
        box_ = box;
        boxOpen_.start();
        boxTried_.invalidate();
        ++figures_.messages;
        log(QStringLiteral("message box: %1").arg(shown(box->text())));
        // A critical box fails play and is still accepted, so play does not stay blocked on it.
        if (box->icon() == QMessageBox::Critical) {
            // Closing it ends the program with the run-time error's code.
            fail(QStringLiteral("run-time error: ") + box->text());
            box->accept();
            return;
        }
    }
    // Timed from when the box was first seen, across every try to close it.
    if (boxOpen_.elapsed() > kAnswerLimitMs) {
        fail(QStringLiteral("a message box did not close within %1 ms").arg(kAnswerLimitMs));
        box->reject();
        return;
    }
    // Waits while the box has no button or is not yet exposed, and for kBoxRetryMs after each try.
    QAbstractButton* ok = box->buttons().value(0);
    if (ok == nullptr || box->windowHandle() == nullptr || !box->windowHandle()->isExposed() ||
        (boxTried_.isValid() && boxTried_.elapsed() < kBoxRetryMs)) {
        return;
    }
    boxTried_.start();
    // Closing a box counts as an event, so it counts towards play's total.
    ++figures_.events;
    // As a user would: its button, or a key with the pointer over it.
    static constexpr std::array<const char*, 3> kClosingKeys{"Return", "Escape", "space"};
    // Draws from closer_, not dice_, because how many boxes appear and how many tries they take
    // depend on timing; draws 0 to 2 pick a key and 3 a click on the button.
    const quint32 way = closer_.bounded(quint32(kClosingKeys.size() + 1));
    if (way == kClosingKeys.size()) {
        log(QStringLiteral("%1 click the message box's button").arg(figures_.events));
        input_.click(ok->mapToGlobal(ok->rect().center()));
        return;
    }
    log(QStringLiteral("%1 key %2 on the message box").arg(figures_.events).arg(kClosingKeys[way]));
    input_.moveTo(box->mapToGlobal(box->rect().center()));
    input_.key(kClosingKeys[way]);
}

void RandomPlay::fail(const QString& what) {
    // Only the first break is kept and reported; later calls change nothing.
    if (!broken_.isEmpty()) {
        return;
    }
    broken_ = what;
    log(QStringLiteral("BROKEN: ") + what);
    log_.flush();
    QString state;
    // game_ is null before the first window is built.
    if (game_ != nullptr) {
        const QPointF token = game_->token();
        state = QStringLiteral("cell %1, token (%2, %3), answer %4, score %5 / %6 %7")
                    .arg(game_->position())
                    .arg(token.x())
                    .arg(token.y())
                    .arg(game_->expected(), game_->caption(kCorrectAnswers),
                         game_->caption(kQuestionsAsked), shown(game_->caption(kPercentage)));
    }
    // The replay line gives the count of events reached, so a replay stops at the same event.
    std::fprintf(stderr,
                 "Random play broke at event %lld: %s\n"
                 "State: %s\n"
                 "Seed %u. Replay: ARQAM_RANDOM_SEED=%u ARQAM_RANDOM_EVENTS=%lld %s\n"
                 "All events are in %s; the last ones:\n",
                 figures_.events, qPrintable(what), qPrintable(state), seed_, seed_,
                 figures_.events, qPrintable(replayHint_), qPrintable(log_.fileName()));
    for (const QString& line : recent_) {
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    }
}
