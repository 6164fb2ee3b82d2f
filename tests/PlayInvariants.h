#pragma once

#include "GameFixture.h"

#include <QString>

// What must hold of a game after every event, whatever the player did: the
// position on the board, the token where a move can leave it, a score that
// adds up, one question on show, and OK disabled exactly at the end.
class PlayInvariants {
public:
    // Empty when everything holds, otherwise what broke.
    QString check(GameFixture& game);
    // A new window: its token may stand at its start-up place until it first
    // moves, and its percentage reads "0%" until the first answer.
    void newWindow();

private:
    QString checkToken(GameFixture& game);
    QString checkScore(GameFixture& game);
    QString checkQuestion(GameFixture& game);

    bool tokenHasMoved_ = false;
    bool answered_ = false;
};
