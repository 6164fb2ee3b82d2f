/*
 * Binds the main window's load, timer and button events to the game's handlers. Each handler
 * reaches this object's position and listener through the captured this, so the object must
 * outlive the forms' events.
 */
#include "Frmbilorantex.h"

#include "Controls.h"
#include "GameCommands.h"
#include "OkProcedure.h"
#include "QuestionGenerator.h"
#include "platform/Forms.h"

namespace game {

Frmbilorantex::Frmbilorantex(platform::Forms& forms)
    : forms_(forms) {
    using namespace controls;
    // Load puts the token on the first cell; until it runs, the position stays 0.
    forms_.onLoad([this] { GameCommands::load(forms_, position_); });
    forms_.onTimer(kQuestionTimer, [this] { QuestionGenerator::tickQuestionCounter(forms_); });
    forms_.onTimer(kPictureTimer, [this] { QuestionGenerator::tickPictureCounter(forms_); });
    forms_.onClick(kStartButton.name, [this](auto) { QuestionGenerator::startAction(forms_); });
    forms_.onClick(kOkButton.name, [this](auto) { okProcedure(forms_, position_, listener_); });
    // Print and New take the position by reference, because a printed or saved page and a new game
    // both reset it to the first cell.
    forms_.onClick(kPrintButton.name,
                   [this](auto) { GameCommands::printGame(forms_, position_, listener_); });
    forms_.onClick(kNewButton.name,
                   [this](auto) { GameCommands::newGame(forms_, position_, listener_); });
    forms_.onClick(kExitButton.name, [this](auto) { GameCommands::exitGame(forms_); });
}

} // namespace game
