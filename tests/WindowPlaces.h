#pragma once

#include "GameFixture.h"

#include <QRect>

// Where the main window's controls stand, in its pixels, worked out from the
// layout's twips independently of the program's own tables.
namespace WindowPlaces {

// The layout's rectangles are in twips; 15 twips make a pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;

constexpr QRect pixels(int left, int top, int width, int height) {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
            height / kTwipsPerPixel};
}

constexpr QRect kBoard = pixels(300, 240, 8595, 6075);
constexpr QRect kScorePanel = pixels(9840, 240, 3135, 2415);
constexpr QRect kAnswerBoxPlace = pixels(10740, 5580, 1095, 570);
constexpr QRect kNameBoxPlace = pixels(9960, 900, 2295, 375);
constexpr QRect kOkPlace = pixels(9120, 5580, 1095, 555);
constexpr QRect kExitPlace = pixels(240, 6420, 1095, 555);
constexpr QRect kHowToPlayPlace = pixels(7800, 6360, 1095, 495);
constexpr QRect kHelpTextPlace = pixels(180, 7020, 7695, 1095);
constexpr QRect kPrintPlace = pixels(9000, 2460, 915, 375);
constexpr QRect kNewPlace = pixels(9120, 6120, 1095, 495);
constexpr QRect kClientArea = pixels(0, 0, 13725, 9240);
constexpr QRect kTokenAtStart =
    pixels(int(GameFixture::kTokenAtStart.x()), int(GameFixture::kTokenAtStart.y()), 495, 555);
// The band of background above the board frame and the score panel, on
// which nothing is drawn.
constexpr QRect kTopBand(0, 0, 13725 / kTwipsPerPixel, 13);

// Key i of the number pad: 600 twips square, two rows of five whose numbers
// rise from right to left, "1" at the top right and "10" at the bottom left.
constexpr QRect padKey(int i) {
    return pixels(13020 - 660 * (i % 5), 6240 + 720 * (i / 5), 600, 600);
}

// Background thumbnail i, in a row from the left under the board.
constexpr QRect thumbnail(int i) {
    return pixels(2400 + 540 * i, 6420, 495, 435);
}

// Counting picture k: two plus-shaped groups of five, 0 to 4 on the right.
constexpr QRect countingPicture(int k) {
    constexpr int kLefts[] = {12120, 12120, 12780, 11460, 12120, 9120, 9780, 9780, 10440, 9780};
    constexpr int kTops[] = {3180, 4560, 3900, 3900, 3900, 3900, 3180, 4560, 3900, 3900};
    return pixels(kLefts[k], kTops[k], 600, 700);
}

// Where the token stands on cell n: at the cell's anchor point.
inline QRect tokenOn(int n) {
    const QPointF anchor = GameFixture::anchorOf(n) / kTwipsPerPixel;
    return {QPoint(qRound(anchor.x()), qRound(anchor.y())), kTokenAtStart.size()};
}

} // namespace WindowPlaces
