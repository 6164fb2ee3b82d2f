// A whole game for a memory checker (`make valgrind`): the real main window,
// shown on the test platform, played through the OK button to the last cell
// with a wrong answer now and then, each answer painted, then New. Exits 0
// only if the game went where it should, so that the check covers a real game.
#include "GameFixture.h"

#include <QApplication>

#include <cstdio>

using namespace game::controls;

namespace {

// One answer in this many is wrong and moves the token back a cell.
constexpr int kWrongEvery = 5;
// Far more than any game to the last cell takes, even one step back in five.
constexpr int kMostAnswers = 1000;

bool played(GameFixture& game) {
    for (int answers = 1; game.position() < game::kLastCell; ++answers) {
        if (answers > kMostAnswers) {
            return false;
        }
        if (answers % kWrongEvery == 0) {
            game.answerWrongly();
        } else {
            game.answerCorrectly();
        }
        QCoreApplication::processEvents(); // paints the move
    }
    if (game.forms().isEnabled(kOkButton) || !game.forms().isVisible(kNewButton)) {
        return false;
    }
    game.forms().click(kNewButton);
    QCoreApplication::processEvents();
    return game.position() == game::kFirstCell && game.forms().isEnabled(kOkButton);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    GameFixture game;
    if (!played(game)) {
        std::fputs("scripted_game: the game did not reach the last cell and start anew\n", stderr);
        return 1;
    }
    return 0;
}
