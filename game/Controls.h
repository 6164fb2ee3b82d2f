#pragma once

#include "platform/ControlSpec.h"

#include <cstdint>
#include <string_view>

// Every control of the main window, by layout name and index: the one place
// each name is spelled. The layout, its stacking and tab order, the
// accessible names, the game's handlers and the window's aids all name
// controls from here.
namespace game::controls {

using platform::ControlRef;

// Controls that share a name, told apart by index: element i is array(i).
struct ControlArray {
    std::string_view name;
    constexpr ControlRef operator()(std::int16_t index) const { return {name, index}; }
};

// The board: frame, drawing and token. Track cell n (1 to 70) is cell(n);
// cell(0) is a hidden spare that no handler addresses.
constexpr ControlRef kBoardFrame{"Shape2"};
constexpr ControlRef kBoardDrawing{"Image2"};
constexpr ControlRef kToken{"Image1"};
constexpr ControlArray cell{"Label1"};

// The question area.
constexpr ControlRef kPictureFrame{"Shape4"};
constexpr ControlArray countingPicture{"Image3"};
constexpr std::int16_t kCountingPictures = 10;
constexpr ControlRef kAnswerPrompt{"Label4"};
constexpr ControlRef kAnswerBox{"Text1"};
constexpr ControlRef kOkButton{"Command2"};
constexpr ControlRef kNewButton{"Command4"};

// The number pad: key i shows the number i + 1.
constexpr ControlRef kNumberPadFrame{"Shape1"};
constexpr ControlArray numberPadKey{"Label3"};
constexpr std::int16_t kNumberPadKeys = 10;

// The score panel.
constexpr ControlRef kScoreFrame{"Shape3"};
constexpr ControlRef kTitle{"Label7"};
constexpr ControlRef kNameCaption{"Label6"};
constexpr ControlRef kNameBox{"Text2"};
constexpr ControlRef kQuestionsAskedCaption{"Label9"};
constexpr ControlRef kCorrectAnswersCaption{"Label8"};
constexpr ControlRef kPercentageCaption{"Label10"};
constexpr ControlArray scoreFigure{"Label11"};
constexpr ControlRef kQuestionsAsked = scoreFigure(0);
constexpr ControlRef kCorrectAnswers = scoreFigure(1);
constexpr ControlRef kPercentage = scoreFigure(2);
constexpr ControlRef kPrintButton{"Command3"};

// The lower left: Exit, the background thumbnails, How to play and its
// text, and the credits.
constexpr ControlRef kExitButton{"Command5"};
constexpr ControlArray backgroundThumbnail{"Image4"};
constexpr ControlRef kHowToPlayButton{"Command6"};
constexpr ControlRef kHelpText{"Label14"};
constexpr ControlRef kVersionCredit{"Label13"};
constexpr ControlRef kLicenceCredit{"Label12"};

// Never shown: the Start button, the answer label, the two counters the
// questions are drawn from, the picture library and their timers.
constexpr ControlRef kStartButton{"Command1"};
constexpr ControlRef kAnswerLabel{"Label2", 2};
constexpr ControlArray questionCounter{"Label5"};
constexpr ControlRef kQuestionCounter = questionCounter(0);
constexpr ControlRef kPictureCounter = questionCounter(1);
constexpr ControlArray libraryPicture{"Image5"};
constexpr std::int16_t kLibraryPictures = 22;
// Timers are reached by name alone.
constexpr std::string_view kQuestionTimer = "Timer1";
constexpr std::string_view kPictureTimer = "Timer2";

} // namespace game::controls
