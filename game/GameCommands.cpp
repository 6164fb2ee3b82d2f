#include "GameCommands.h"

#include "Controls.h"
#include "ScorePanel.h"
#include "Track.h"
#include "platform/Forms.h"

namespace game::GameCommands {

using namespace controls;
using platform::Forms;

void load(Forms& forms, Cell& position) {
    position = kFirstCell;
    numberCells(forms);
}

void gameReset(Forms& forms, Cell& position) {
    ScorePanel::reset(forms);
    forms.setText(kNameBox, QString::fromUtf8(kNamePrompt));
    position = kFirstCell;
    anchorMove(forms, position);
}

void newGame(Forms& forms, Cell& position, const PlayListener& listener) {
    forms.setEnabled(kOkButton, true);
    forms.setVisible(kPrintButton, false);
    forms.setVisible(kNewButton, false);
    gameReset(forms, position);
    forms.setFocus(kAnswerBox);
    tell(listener, NewGameStarted{});
}

QString messageNaming(const char* message, const QString& place) {
    constexpr QChar kLeftToRightIsolate(0x2066);
    constexpr QChar kPopIsolate(0x2069);
    return QString::fromUtf8(message).arg(kLeftToRightIsolate + place + kPopIsolate);
}

namespace {

using platform::PrintOutcome;

// Puts back what Print hid and enabled for the page.
void restoreFinishedGame(Forms& forms, bool helpWasVisible) {
    forms.setVisible(kHowToPlayButton, true);
    forms.setVisible(kHelpText, helpWasVisible);
    forms.setEnabled(kOkButton, false);
    forms.setVisible(kPrintButton, true);
    forms.setVisible(kNewButton, true);
}

QString failureMessage(const platform::PrintAnswer& answer) {
    switch (answer.outcome) {
    case PrintOutcome::NotSaved:
        return messageNaming(kNotSavedMessage, answer.place);
    case PrintOutcome::NoAnswer:
        return QString::fromUtf8(kNoAnswerMessage);
    default:
        return QString::fromUtf8(kPrintFailedMessage);
    }
}

// The child's name for the saved page's file; none while the box shows its
// prompt.
QString pageName(const Forms& forms) {
    const QString name = forms.text(kNameBox).trimmed();
    return name == QString::fromUtf8(kNamePrompt).trimmed() ? QString() : name;
}

// The printer's answer. Only a page the queue took, or one saved without a
// printer, starts a new game.
void printFinished(Forms& forms, Cell& position, const PlayListener& listener,
                   const platform::PrintAnswer& answer) {
    forms.setEnabled(kPrintButton, true);
    forms.setEnabled(kNewButton, true);
    if (answer.outcome != PrintOutcome::Printed && answer.outcome != PrintOutcome::Saved) {
        forms.showMessage(failureMessage(answer));
        tell(listener, PageAnswered{false});
        return;
    }
    forms.setEnabled(kOkButton, true);
    forms.setVisible(kPrintButton, false);
    forms.setVisible(kNewButton, false);
    gameReset(forms, position);
    forms.setVisible(kHowToPlayButton, true);
    forms.setVisible(kHelpText, false);
    forms.setFocus(kAnswerBox);
    tell(listener, PageAnswered{true});
    if (answer.outcome == PrintOutcome::Saved) {
        forms.showMessage(messageNaming(kSavedMessage, answer.place));
    }
}

} // namespace

void printGame(Forms& forms, Cell& position, const PlayListener& listener) {
    // A page is already on its way (a click in code reaches a disabled button).
    if (!forms.isEnabled(kPrintButton)) {
        return;
    }
    const bool helpWasVisible = forms.isVisible(kHelpText);
    forms.setVisible(kHowToPlayButton, false);
    forms.setVisible(kHelpText, false);
    forms.setEnabled(kOkButton, true);
    forms.setVisible(kPrintButton, false);
    forms.setVisible(kNewButton, false);
    forms.printWindow(pageName(forms),
                      [&forms, &position, &listener](const platform::PrintAnswer& answer) {
                          printFinished(forms, position, listener, answer);
                      });
    // The page is taken: the finished game looks as before, all within this
    // handler, so the screen never shows the page's look. Until the printer
    // answers, neither a second page nor a new game can be started.
    restoreFinishedGame(forms, helpWasVisible);
    forms.setEnabled(kPrintButton, false);
    forms.setEnabled(kNewButton, false);
    tell(listener, PageSent{});
}

void exitGame(Forms& forms) {
    forms.unload();
}

} // namespace game::GameCommands
