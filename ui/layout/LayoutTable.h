/*
 * Describes the main window as compile-time ControlSpec arrays, one per area of the window.
 * Repeated controls (track cells, counting pictures, number-pad keys, thumbnails and library
 * pictures) come from constexpr make functions that place element i from an origin and a pitch.
 * Single controls are written out in full. Picture paths come from the asset tables of Assets.h,
 * and static_asserts tie the counts of places and pictures to the control counts of
 * game/Controls.h, so a mismatch stops the build.
 */
#pragma once

#include "Assets.h"
#include "game/Controls.h"
#include "game/TrackTables.h"
#include "platform/ControlSpec.h"
#include "platform/FormWindow.h"

#include <array>
#include <cstdint>

// The main window's layout: the window, its 153 controls in their groups,
// their stacking order and their tab order. Rectangles are in twips.
namespace ui::layout {

using arqam::assets::kBackgroundPictures;
using arqam::assets::kBoardPicture;
using arqam::assets::kLibraryPictures;
using arqam::assets::kSmallBackgroundPictures;
using arqam::assets::kTokenPicture;
using arqam::assets::kWindowBackgroundPicture;

using platform::Align;
using platform::ControlRef;
using platform::ControlSpec;
using platform::FontSpec;
using platform::Kind;
using platform::Outline;
using platform::Rgb;

namespace controls = game::controls;

// Colours.
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
// Painted under the window's background picture, which kWindow also names.
inline constexpr Rgb kWindowTeal{0, 64, 64};
inline constexpr Rgb kBoardGreen{0, 128, 0};
inline constexpr Rgb kBoardBorder{64, 64, 0};
inline constexpr Rgb kOlive{128, 128, 0};
inline constexpr Rgb kYellowOlive{192, 192, 0};
inline constexpr Rgb kPadGrey{192, 192, 192};
inline constexpr Rgb kHelpPeach{255, 192, 128};
inline constexpr Rgb kCreditNavy{0, 0, 64};

// Fonts.
constexpr FontSpec arialBold(double points) {
    // Most labels share this bold Arial and differ only in points; fractional sizes such as 15.75
    // are kept as given.
    return {"Arial", points, true};
}
inline constexpr FontSpec kArialRegular18{"Arial", 18, false};
inline constexpr FontSpec kSansSerifBold12{"MS Sans Serif", 12, true};

// The client area is 13725 by 9240 twips, and every area below lies inside it; for example, the
// number pad's frame ends at 10320 + 3315 = 13635 twips.
inline constexpr platform::WindowSpec kWindow{
    .name = "frmbilorantex",
    .title = "الارقام",
    .clientWidth = 13725,
    .clientHeight = 9240,
    .backColor = kWindowTeal,
    .picture = kWindowBackgroundPicture,
};

// The board: frame, drawing and token.
inline constexpr std::array<ControlSpec, 3> kBoard{{
    {.kind = Kind::Shape,
     .name = controls::kBoardFrame.name,
     .rect = {300, 240, 8595, 6075},
     .backColor = kBoardGreen,
     .borderColor = kBoardBorder,
     .borderPixels = 5},
    {.kind = Kind::Image,
     .name = controls::kBoardDrawing.name,
     .rect = {300, 240, 8595, 6075},
     .picture = kBoardPicture},
    {.kind = Kind::Image,
     .name = controls::kToken.name,
     .rect = {8040, 5640, 495, 555},
     .picture = kTokenPicture},
}};

// The track: a label for each cell of the game's, climbing the board in a
// serpentine from the bottom right (cell 1) to the top left (cell 70) with a
// pitch of 840.
inline constexpr std::int16_t kCells = game::kLastCell;
inline constexpr int kCellsPerRow = 10;
inline constexpr int kCellPitch = 840;
// The top of the row holding cells 1 to 10; each higher row's top is 840 twips less.
inline constexpr int kBottomRowTop = 5400;
inline constexpr int kRightColumnLeft = 7920; // rows running right to left
inline constexpr int kLeftColumnLeft = 360;   // rows running left to right
// Both sizes exceed the 840 pitch, so neighbouring labels overlap by 10 to 15 twips.
inline constexpr int kCellSize = 850;
inline constexpr int kLargeCellSize = 855; // cells 1, 20 and 31 to 40

// Chooses which cells get kLargeCellSize: cell 1, cell 20 and the whole fourth row, cells 31 to
// 40.
constexpr bool isLargeCell(int n) {
    return n == 1 || n == 20 || (n >= 31 && n <= 40);
}

// The row is (n-1)/10 and the step is the place within that row. Even rows run right to left from
// 7920, odd rows run left to right from 360, and each row is 840 twips above the last. Cell 1 is
// row 0, step 0: {7920, 5400, 855, 855}, which holds the token's starting box {8040, 5640, 495,
// 555}. Cell 11 is row 1, step 0: left 360, top 4560, directly above cell 10 (7920 - 840*9 = 360).
// Cell 70 is row 6, step 9: left 360, top 360.
constexpr platform::TwipRect cellRect(int n) {
    const int row = (n - 1) / kCellsPerRow;
    const int step = (n - 1) % kCellsPerRow;
    const int left =
        row % 2 == 0 ? kRightColumnLeft - kCellPitch * step : kLeftColumnLeft + kCellPitch * step;
    const int size = isLargeCell(n) ? kLargeCellSize : kCellSize;
    return {left, kBottomRowTop - kCellPitch * row, size, size};
}

// Captions "0" to "70": the digits of every cell number, kept as static text.
inline constexpr std::array<const char*, kCells + 1> kCellCaptions{
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
    "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29",
    "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44",
    "45", "46", "47", "48", "49", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59",
    "60", "61", "62", "63", "64", "65", "66", "67", "68", "69", "70",
};

// Slot n of the result is the label of cell n, built from cellRect and kCellCaptions; both arrays
// are sized kCells + 1, with slot 0 kept for the spare.
constexpr std::array<ControlSpec, kCells + 1> makeTrack() {
    std::array<ControlSpec, kCells + 1> track{};
    // Label1(0) is a hidden spare element that no handler addresses.
    track[0] = {.kind = Kind::Label,
                .name = controls::cell.name,
                .index = 0,
                .rect = {8940, 120, 495, 435},
                .caption = kCellCaptions[0],
                .visible = false};
    // n counts from 1, and each label's index equals its cell number, which is also its slot in
    // the array.
    for (std::int16_t n = 1; n <= kCells; ++n) {
        track[static_cast<std::size_t>(n)] = {
            .kind = Kind::Label,
            .name = controls::cell.name,
            .index = n,
            .rect = cellRect(n),
            .caption = kCellCaptions[static_cast<std::size_t>(n)],
            // Black numbers on the white squares of odd cells, white on green.
            .foreColor = n % 2 == 1 ? kBlack : kWhite,
            .transparent = true,
            .align = Align::Right,
            .font = arialBold(15.75)};
    }
    return track;
}
inline constexpr auto kTrack = makeTrack();

// The question area: picture frame, two plus-shaped groups of five counting
// pictures, answer prompt, answer box, OK and New.
struct CountingPicturePlace {
    // The top-left corner of a counting picture in twips; every picture has the same 600 by 700
    // box.
    int left;
    int top;
    // Whether the picture shows when the window opens; only the right-hand group of five does.
    bool visible;
};
// Each group is a plus shape, with arms 660 twips to each side of the centre and below it, and 720
// above it. For example, the right group's centre (12120, 3900) has arms at x 11460 and 12780 and
// at y 3180 and 4560.
inline constexpr auto kCountingPicturePlaces = std::to_array<CountingPicturePlace>({
    {12120, 3180, true},  // 0: right group, upper arm
    {12120, 4560, true},  // 1: lower arm
    {12780, 3900, true},  // 2: right arm
    {11460, 3900, true},  // 3: left arm
    {12120, 3900, true},  // 4: centre
    {9120, 3900, false},  // 5: left group, left arm
    {9780, 3180, false},  // 6: upper arm
    {9780, 4560, false},  // 7: lower arm
    {10440, 3900, false}, // 8: right arm
    {9780, 3900, false},  // 9: centre
});
// Place i belongs to counting picture i, so the table needs exactly one row per picture control.
static_assert(kCountingPicturePlaces.size() == controls::kCountingPictures,
              "a place for each counting picture");
inline constexpr int kCountingPictureWidth = 600;
inline constexpr int kCountingPictureHeight = 700;
// The question the window opens with: five banded balloons.
inline constexpr std::size_t kFirstQuestionPicture = 1;

// Every counting picture starts with library picture kFirstQuestionPicture; the elements differ
// only in position and visibility. The static_asserts further down fix the library at the 22
// entries of kLibraryLefts, so index 1 exists.
constexpr std::array<ControlSpec, controls::kCountingPictures> makeCountingPictures() {
    std::array<ControlSpec, controls::kCountingPictures> pictures{};
    for (std::int16_t i = 0; i < controls::kCountingPictures; ++i) {
        const auto& place = kCountingPicturePlaces[static_cast<std::size_t>(i)];
        pictures[static_cast<std::size_t>(i)] = {
            .kind = Kind::Image,
            .name = controls::countingPicture.name,
            .index = i,
            .rect = {place.left, place.top, kCountingPictureWidth, kCountingPictureHeight},
            .visible = place.visible,
            .picture = kLibraryPictures[kFirstQuestionPicture]};
    }
    return pictures;
}
inline constexpr auto kCountingPictures = makeCountingPictures();

// The answer box takes at most two digits, enough for the pad's highest key, 10. OK is marked as
// the default button, and New starts hidden.
inline constexpr std::array<ControlSpec, 5> kQuestionArea{{
    {.kind = Kind::Shape,
     .name = controls::kPictureFrame.name,
     .rect = {9060, 3060, 4455, 2475},
     .transparent = true,
     .outline = Outline::RoundedRectangle,
     .borderColor = kWhite,
     .borderPixels = 3},
    {.kind = Kind::Label,
     .name = controls::kAnswerPrompt.name,
     .rect = {11940, 5640, 1275, 375},
     .caption = "اكتب العدد",
     .foreColor = kWhite,
     .transparent = true,
     .align = Align::Centre,
     .font = arialBold(15.75)},
    {.kind = Kind::TextBox,
     .name = controls::kAnswerBox.name,
     .rect = {10740, 5580, 1095, 570},
     .foreColor = kWhite,
     .backColor = kBlack,
     .align = Align::Centre,
     .font = arialBold(21.75),
     .maxLength = 2,
     .digitsOnly = true},
    {.kind = Kind::Button,
     .name = controls::kOkButton.name,
     .rect = {9120, 5580, 1095, 555},
     .caption = "موافق",
     .faceColor = kOlive,
     .isDefault = true},
    {.kind = Kind::Button,
     .name = controls::kNewButton.name,
     .rect = {9120, 6120, 1095, 495},
     .caption = "جديد",
     .visible = false,
     .faceColor = kYellowOlive},
}};

// The number pad: keys "1" to "10" in two rows, rising from right to left.
inline constexpr int kPadKeySize = 600;
inline constexpr int kPadFirstKeyLeft = 13020;
inline constexpr int kPadFirstKeyTop = 6240;
inline constexpr int kPadColumnPitch = 660;
inline constexpr int kPadRowPitch = 720;
inline constexpr int kPadKeysPerRow = 5;

// Slot 0 holds the pad's frame and slot i + 1 holds key i. Key i sits at left 13020 - 660*(i%5)
// and top 6240 + 720*(i/5). So key 1 (i 0) is at 13020, 6240, key 5 (i 4) is at 10380, 6240, key 6
// (i 5) returns to 13020, 6960, and key 10 (i 9) is at 10380, 6960. All of them lie inside the
// frame.
constexpr std::array<ControlSpec, 1 + controls::kNumberPadKeys> makeNumberPad() {
    std::array<ControlSpec, 1 + controls::kNumberPadKeys> pad{};
    pad[0] = {.kind = Kind::Shape,
              .name = controls::kNumberPadFrame.name,
              .rect = {10320, 6240, 3315, 1395},
              .backColor = kPadGrey,
              .borderColor = kWhite,
              .borderPixels = 2};
    // Captions reuse kCellCaptions shifted by one, so key i reads i + 1; this needs kNumberPadKeys
    // to be at most kCells.
    for (std::int16_t i = 0; i < controls::kNumberPadKeys; ++i) {
        pad[static_cast<std::size_t>(i) + 1] = {
            .kind = Kind::Label,
            .name = controls::numberPadKey.name,
            .index = i,
            .rect = {kPadFirstKeyLeft - kPadColumnPitch * (i % kPadKeysPerRow),
                     kPadFirstKeyTop + kPadRowPitch * (i / kPadKeysPerRow), kPadKeySize,
                     kPadKeySize},
            .caption = kCellCaptions[static_cast<std::size_t>(i) + 1],
            .foreColor = kWhite,
            .backColor = kBlack,
            .align = Align::Centre,
            // "10" is set smaller so its two digits fit the key.
            .font = i == controls::kNumberPadKeys - 1 ? kArialRegular18 : arialBold(21.75)};
    }
    return pad;
}
inline constexpr auto kNumberPad = makeNumberPad();

// The score panel.
inline constexpr std::array<ControlSpec, 11> kScorePanel{{
    {.kind = Kind::Shape,
     .name = controls::kScoreFrame.name,
     .rect = {9840, 240, 3135, 2415},
     .backColor = kWhite,
     .outline = Outline::RoundedRectangle},
    {.kind = Kind::Label,
     .name = controls::kTitle.name,
     .rect = {10560, 360, 1875, 375},
     .caption = "التعرف على الارقام",
     .transparent = true,
     .align = Align::Centre,
     .font = arialBold(12)},
    {.kind = Kind::Label,
     .name = controls::kNameCaption.name,
     .rect = {12240, 900, 675, 375},
     .caption = "الاسم /",
     .transparent = true,
     .align = Align::Right,
     .font = arialBold(14.25)},
    {.kind = Kind::Label,
     .name = controls::kQuestionsAskedCaption.name,
     .rect = {11700, 1440, 1155, 375},
     .caption = "عدد الأسئلة /",
     .transparent = true,
     .align = Align::Right,
     .font = arialBold(12)},
    {.kind = Kind::Label,
     .name = controls::kQuestionsAsked.name,
     .index = controls::kQuestionsAsked.index,
     .rect = {10560, 1380, 735, 375},
     .caption = "0",
     .transparent = true,
     .align = Align::Centre,
     .font = arialBold(14.25)},
    {.kind = Kind::Label,
     .name = controls::kCorrectAnswersCaption.name,
     .rect = {11280, 1860, 1575, 375},
     .caption = "الإجابات الصحيحة /",
     .transparent = true,
     .align = Align::Right,
     .font = arialBold(11.25)},
    {.kind = Kind::Label,
     .name = controls::kCorrectAnswers.name,
     .index = controls::kCorrectAnswers.index,
     .rect = {10500, 1800, 735, 375},
     .caption = "0",
     .transparent = true,
     .align = Align::Centre,
     .font = arialBold(14.25)},
    {.kind = Kind::Label,
     .name = controls::kPercentageCaption.name,
     .rect = {11280, 2280, 1575, 375},
     .caption = "النسبة المئوية /",
     .transparent = true,
     .align = Align::Right,
     .font = arialBold(11.25)},
    {.kind = Kind::Label,
     .name = controls::kPercentage.name,
     .index = controls::kPercentage.index,
     .rect = {10320, 2220, 975, 375},
     .caption = "0%",
     .transparent = true,
     .align = Align::Centre,
     .font = arialBold(14.25)},
    {.kind = Kind::TextBox,
     .name = controls::kNameBox.name,
     .rect = {9960, 900, 2295, 375},
     .caption = "اكتب اسمك",
     .align = Align::Right,
     .maxLength = 25},
    {.kind = Kind::Button,
     .name = controls::kPrintButton.name,
     .rect = {9000, 2460, 915, 375},
     .caption = "طباعة",
     .visible = false},
}};

// The lower left: Exit, background thumbnails, How to play and its text.
inline constexpr int kThumbnailFirstLeft = 2400;
inline constexpr int kThumbnailPitch = 540;
inline constexpr int kThumbnailTop = 6420;
inline constexpr int kThumbnailWidth = 495;
inline constexpr int kThumbnailHeight = 435;

// A thumbnail for each background.
inline constexpr auto kThumbnailCount = static_cast<std::int16_t>(kBackgroundPictures.size());

// Thumbnail i shows background i at left 2400 + 540*i and carries the small copy at the same
// index, which Assets.h asserts is listed in the backgrounds' order. A tenth thumbnail, i = 9,
// would end at 7260 + 495 = 7755, just left of How to play at 7800.
constexpr std::array<ControlSpec, kThumbnailCount> makeThumbnails() {
    std::array<ControlSpec, kThumbnailCount> thumbnails{};
    for (std::int16_t i = 0; i < kThumbnailCount; ++i) {
        thumbnails[static_cast<std::size_t>(i)] = {
            .kind = Kind::Image,
            .name = controls::backgroundThumbnail.name,
            .index = i,
            .rect = {kThumbnailFirstLeft + kThumbnailPitch * i, kThumbnailTop, kThumbnailWidth,
                     kThumbnailHeight},
            .picture = kBackgroundPictures[static_cast<std::size_t>(i)],
            .smallPicture = kSmallBackgroundPictures[static_cast<std::size_t>(i)]};
    }
    return thumbnails;
}
inline constexpr auto kThumbnails = makeThumbnails();

inline constexpr const char* kHelpText =
    "الاجابة الصحيحة تقدم  خطوة والخاطئة تؤخر خطوة            الاجابة الصحيحة تجعلك تتخطى رأس "
    "الثعبان  والخاطئة تهبط بك الى ذيل الثعبان     الاجابة الصحيحة تجعلك تصعد السلم  والخاطئة "
    "تحرمك من صعود السلم";
// The sentences of the help text are joined by runs of twelve and five
// spaces, the words within them by one or two: each sentence has a line.
inline constexpr int kSentenceGap = 5;

// The version credit is built by adjacent string-literal concatenation, so ARQAM_VERSION must
// expand to a string literal. The help text starts hidden, above the two credits.
inline constexpr std::array<ControlSpec, 5> kLowerPart{{
    {.kind = Kind::Button,
     .name = controls::kExitButton.name,
     .rect = {240, 6420, 1095, 555},
     .caption = "خروج",
     .faceColor = kOlive},
    {.kind = Kind::Button,
     .name = controls::kHowToPlayButton.name,
     .rect = {7800, 6360, 1095, 495},
     .caption = "كيف تلعب",
     .faceColor = kYellowOlive},
    {.kind = Kind::Label,
     .name = controls::kHelpText.name,
     .rect = {180, 7020, 7695, 1095},
     .caption = kHelpText,
     .backColor = kHelpPeach,
     .align = Align::Centre,
     .font = arialBold(15.75),
     .visible = false,
     .lineBreakSpaces = kSentenceGap},
    {.kind = Kind::Label,
     .name = controls::kVersionCredit.name,
     .rect = {10080, 7920, 3255, 315},
     .caption = "لعبة الأرقام، الإصدار " ARQAM_VERSION,
     .foreColor = kCreditNavy,
     .transparent = true,
     .align = Align::Right,
     .font = arialBold(14.25)},
    {.kind = Kind::Label,
     .name = controls::kLicenceCredit.name,
     .rect = {10440, 8340, 2955, 315},
     .caption = "برنامج حر برخصة MIT",
     .foreColor = kCreditNavy,
     .transparent = true,
     .align = Align::Right,
     .font = kSansSerifBold12},
}};

// Controls that are never shown: the Start button, the answer label, the
// two question counters, the picture library and the timers.
inline constexpr std::array kLibraryLefts{
    120,  540,  1020, 1440, 1920, 2400, 2880, 3300, 3780, 4260, 4680,
    5160, 5640, 6060, 6480, 6960, 7380, 7860, 8340, 8820, 9240, 9660,
};
// Library picture i is placed at kLibraryLefts[i]; these two asserts make the places, the controls
// and the picture files agree in number.
static_assert(kLibraryLefts.size() == controls::kLibraryPictures,
              "a place for each library picture");
static_assert(kLibraryPictures.size() == controls::kLibraryPictures,
              "pictures.table has a file for each library picture");
inline constexpr int kLibraryTop = 8160;
inline constexpr int kLibraryBoxSize = 495;

// Each library control shows picture file i in a 495 twip square, all on one row at top 8160. The
// lefts are irregular, so they come from kLibraryLefts rather than from a pitch.
constexpr std::array<ControlSpec, controls::kLibraryPictures> makeLibrary() {
    std::array<ControlSpec, controls::kLibraryPictures> library{};
    for (std::int16_t i = 0; i < controls::kLibraryPictures; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        library[slot] = {
            .kind = Kind::Image,
            .name = controls::libraryPicture.name,
            .index = i,
            .rect = {kLibraryLefts[slot], kLibraryTop, kLibraryBoxSize, kLibraryBoxSize},
            .visible = false,
            .picture = kLibraryPictures[slot]};
    }
    return library;
}
inline constexpr auto kLibrary = makeLibrary();

// The answer label starts at 5, the number of counting places marked visible, and both counters
// start at 0. The two timers set no rectangle, only their intervals of 100 and 200 milliseconds.
inline constexpr std::array<ControlSpec, 6> kNeverShown{{
    {.kind = Kind::Button,
     .name = controls::kStartButton.name,
     .rect = {7860, 7500, 1095, 495},
     .caption = "ابدأ",
     .visible = false},
    {.kind = Kind::Label,
     .name = controls::kAnswerLabel.name,
     .index = controls::kAnswerLabel.index,
     .rect = {1320, 6480, 1095, 495},
     .caption = "5",
     .visible = false},
    {.kind = Kind::Label,
     .name = controls::kQuestionCounter.name,
     .index = controls::kQuestionCounter.index,
     .rect = {8940, 660, 495, 495},
     .caption = "0",
     .visible = false},
    {.kind = Kind::Label,
     .name = controls::kPictureCounter.name,
     .index = controls::kPictureCounter.index,
     .rect = {13140, 840, 495, 495},
     .caption = "0",
     .visible = false},
    {.kind = Kind::Timer, .name = controls::kQuestionTimer, .intervalMs = 100},
    {.kind = Kind::Timer, .name = controls::kPictureTimer, .intervalMs = 200},
}};

} // namespace ui::layout
