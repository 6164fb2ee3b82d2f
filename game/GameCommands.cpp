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

void newGame(Forms& forms, Cell& position) {
    forms.setEnabled(kOkButton, true);
    forms.setVisible(kPrintButton, false);
    forms.setVisible(kNewButton, false);
    gameReset(forms, position);
}

namespace {

// Puts back what Print hid and enabled, so a page that was not printed
// loses nothing of the finished game.
void restoreFinishedGame(Forms& forms, bool helpWasVisible) {
    forms.setVisible(kHowToPlayButton, true);
    forms.setVisible(kHelpText, helpWasVisible);
    forms.setEnabled(kOkButton, false);
    forms.setVisible(kPrintButton, true);
    forms.setVisible(kNewButton, true);
}

} // namespace

void printGame(Forms& forms, Cell& position) {
    // Checked before anything is hidden, so a missing printer changes nothing.
    if (!forms.hasPrinter()) {
        forms.showMessage(QString::fromUtf8(kNoPrinterMessage));
        return;
    }
    const bool helpWasVisible = forms.isVisible(kHelpText);
    forms.setVisible(kHowToPlayButton, false);
    forms.setVisible(kHelpText, false);
    forms.setEnabled(kOkButton, true);
    forms.setVisible(kPrintButton, false);
    forms.setVisible(kNewButton, false);
    if (!forms.printWindow()) {
        restoreFinishedGame(forms, helpWasVisible);
        forms.showMessage(QString::fromUtf8(kPrintFailedMessage));
        return;
    }
    gameReset(forms, position);
    forms.setVisible(kHowToPlayButton, true);
}

void exitGame(Forms& forms) {
    forms.unload();
}

} // namespace game::GameCommands
