#pragma once

#include "PlayReport.h"
#include "TrackTables.h"

namespace platform {
class Forms;
}

// The commands that act on the game as a whole.
namespace game::GameCommands {

// Texts the commands write or show (UTF-8).
inline constexpr const char* kNamePrompt = "اكتب اسمك ";
inline constexpr const char* kNoPrinterMessage =
    "لم تُطبع الصفحة: لا توجد طابعة جاهزة على هذا الجهاز.\nاللعبة باقية كما هي.";
inline constexpr const char* kPrintFailedMessage =
    "لم تُطبع الصفحة: تعذّر إرسالها إلى الطابعة.\nاللعبة باقية كما هي.";
inline constexpr const char* kNoAnswerMessage =
    "لم تُطبع الصفحة: الطابعة لا تستجيب.\nاللعبة باقية كما هي.";

// Once, after the window is created: position 1 and the cells numbered.
void load(platform::Forms& forms, Cell& position);
// Score panel and name box back to their prompts, token on cell 1.
void gameReset(platform::Forms& forms, Cell& position);
// Starts a new game; the answer box takes the focus, so that the next Enter
// answers instead of pressing whatever button the focus fell to. Tells the
// listener so.
void newGame(platform::Forms& forms, Cell& position, const PlayListener& listener);
// Prints the finished game, then starts a new one once the printer has
// taken the page. Meanwhile the finished game stays on screen with Print and
// New disabled; when no page can be printed it is left exactly as it was and
// the child is told so. The listener hears that the page was sent, and
// later whether it was printed.
void printGame(platform::Forms& forms, Cell& position, const PlayListener& listener);
void exitGame(platform::Forms& forms);

} // namespace game::GameCommands
