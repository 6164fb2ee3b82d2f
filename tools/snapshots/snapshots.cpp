// Writes what the game shows at a few fixed moments, as PNG files, so that
// a change meant to leave every pixel alone can be checked with
// `compare -metric AE`: the window at start, mid-game (after a climb, a
// slide and the help shown), at the last cell, drawn at 0.75 as on a small
// screen, and the printed page. No timer runs, so the questions are the same
// every time, and nothing moves. Usage: arqam_snapshots FOLDER
// (QT_SCALE_FACTOR=2 for a device pixel ratio of 2, on a screen that holds
// the window at that ratio: ARQAM_SCREEN=2560x1600 tests/with-services).
#include "game/Controls.h"
#include "game/TrackTables.h"
#include "platform/PictureLoading.h"
#include "tests/GameFixture.h"
#include "ui/layout/FirstFramePixels.h"
#include "ui/layout/MainWindowLayout.h"
#include "ui/motion/Motion.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>

#include <cstdio>

namespace {

using namespace game::controls;

bool save(const QImage& image, const QDir& folder, const char* name) {
    return image.save(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

QImage windowOf(GameFixture& game) {
    return game.window().form().grab().toImage();
}

void press(GameFixture& game, platform::ControlRef button) {
    qobject_cast<QPushButton*>(game.window().form().widget(button))->click();
}

// The next answer right or wrong, pressed as a child presses OK.
void answer(GameFixture& game, bool right) {
    game.forms().setText(kAnswerBox,
                         right ? game.expected() : (game.expected() == "1" ? "2" : "1"));
    press(game, kOkButton);
}

} // namespace

int main(int argc, char* argv[]) {
    // The window at rest: balloons and bounces move with the clock, so a
    // picture taken while they run differs from one run to the next.
    qputenv(ui::Motion::kOffVariable, "1");
    QApplication application(argc, argv);
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        std::fputs("usage: arqam_snapshots FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The first frame's pictures come as the program has them.
    platform::PictureFiles::shared()
        .know(ui::mainWindowLayout().pictures)
        .know(ui::firstFramePixels());
    GameFixture game;
    game.window().form().show();
    bool saved = save(windowOf(game), folder, "start");
    game.forms().setText(kNameBox, QStringLiteral("سارة Sara"));
    game.placeOn(game::kLadders[0].foot - 1);
    answer(game, true);
    game.placeOn(game::kSnakeSlides[0].from);
    answer(game, false);
    answer(game, true);
    press(game, kHowToPlayButton);
    saved = save(windowOf(game), folder, "mid-game") && saved;
    press(game, kHowToPlayButton);
    game.placeOn(game::kLastCell - 1);
    answer(game, true);
    saved = save(windowOf(game), folder, "last-cell") && saved;
    QImage page(game.window().form().size(), QImage::Format_RGB32);
    {
        QPainter painter(&page);
        game.window().form().paintPage(painter);
    }
    saved = save(page, folder, "page") && saved;
    game.window().form().setScale(0.75);
    saved = save(windowOf(game), folder, "small") && saved;
    return saved ? 0 : 1;
}
