#pragma once

#include "platform/ControlSpec.h"

#include <cstdint>

// The controls the game's handlers work on, by layout name and index.
namespace game::controls {

using platform::ControlRef;

// Track cell n (1 to 70) is Label1(n).
constexpr ControlRef cell(std::int16_t n) {
    return {"Label1", n};
}
constexpr ControlRef kToken{"Image1"};

constexpr ControlRef kAnswerLabel{"Label2", 2};
constexpr ControlRef kQuestionCounter{"Label5", 0};
constexpr ControlRef kPictureCounter{"Label5", 1};
constexpr ControlRef countingPicture(std::int16_t k) {
    return {"Image3", k};
}
constexpr ControlRef libraryPicture(std::int16_t i) {
    return {"Image5", i};
}
constexpr std::int16_t kCountingPictures = 10;

constexpr ControlRef kQuestionsAsked{"Label11", 0};
constexpr ControlRef kCorrectAnswers{"Label11", 1};
constexpr ControlRef kPercentage{"Label11", 2};

constexpr ControlRef kAnswerBox{"Text1"};
constexpr ControlRef kNameBox{"Text2"};
constexpr ControlRef kHelpText{"Label14"};

constexpr ControlRef kStartButton{"Command1"};
constexpr ControlRef kOkButton{"Command2"};
constexpr ControlRef kPrintButton{"Command3"};
constexpr ControlRef kNewButton{"Command4"};
constexpr ControlRef kExitButton{"Command5"};
constexpr ControlRef kHowToPlayButton{"Command6"};

constexpr const char* kQuestionTimer = "Timer1";
constexpr const char* kPictureTimer = "Timer2";

} // namespace game::controls
