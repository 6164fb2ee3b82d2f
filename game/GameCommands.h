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
// %1: the saved file, then the folder not written to.
inline constexpr const char* kSavedMessage =
    "لا توجد طابعة على هذا الجهاز، فحُفظت الصفحة في الملف:\n%1";
inline constexpr const char* kNotSavedMessage =
    "لم تُطبع الصفحة: لا توجد طابعة، وتعذّر حفظها في المجلد:\n%1\nاللعبة باقية كما هي.";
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
// Prints the finished game (with no printer, saves it as a file and says
// where), then starts a new one once the printer has taken the page. Meanwhile the finished game
// stays on screen with Print and New disabled; when no page can be printed it is left exactly as it
// was and the child is told so. The listener hears that the page was sent, and later whether it was
// printed. A message naming a file or folder: the path kept left to right inside the Arabic
// sentence.
QString messageNaming(const char* message, const QString& place);
void printGame(platform::Forms& forms, Cell& position, const PlayListener& listener);
void exitGame(platform::Forms& forms);

} // namespace game::GameCommands
