#pragma once

#include "game/Controls.h"
#include "platform/AccessibleSpec.h"

#include <array>

// What a screen reader or a switch reaches in the main window, in reading
// order: right to left, top to bottom, the question before the board. A
// caption that only names its neighbour ("الاسم /", "عدد الأسئلة /") is not
// read on its own: its words open the neighbour's name. The counting
// pictures are not listed, so their number is never told; the hidden
// controls (answer label, counters, library pictures) never are either.
namespace ui::layout {

using platform::AccessibleRole;
using platform::AccessibleSpec;
using platform::kEveryIndex;
using platform::Naming;

namespace controls = game::controls;
using platform::ControlRef;

// Every element of an array, each read on its own.
constexpr ControlRef everyElement(controls::ControlArray array) {
    return {array.name, kEveryIndex};
}

// clang-format off
inline constexpr std::array<AccessibleSpec, 18> kAccessibleNames{{
    // control                              role                     words                 naming
    {controls::kTitle,                      AccessibleRole::Text,    "",                   Naming::Caption},
    {controls::kNameBox,                    AccessibleRole::Widget,  "الاسم"},
    {controls::kQuestionsAsked,             AccessibleRole::Text,    "عدد الأسئلة",        Naming::Caption},
    {controls::kCorrectAnswers,             AccessibleRole::Text,    "الإجابات الصحيحة",   Naming::Caption},
    {controls::kPercentage,                 AccessibleRole::Text,    "النسبة المئوية",      Naming::Caption},
    {controls::kPrintButton,                AccessibleRole::Widget},
    {controls::kPictureFrame,               AccessibleRole::Picture, "صور للعدّ"},
    {controls::kAnswerBox,                  AccessibleRole::Widget,  "اكتب العدد"},
    {controls::kOkButton,                   AccessibleRole::Widget},
    {controls::kNewButton,                  AccessibleRole::Widget},
    {everyElement(controls::numberPadKey),  AccessibleRole::Button,  "الرقم",              Naming::Caption},
    {controls::kVersionCredit,              AccessibleRole::Text,    "",                   Naming::Caption},
    {controls::kLicenceCredit,              AccessibleRole::Text,    "",                   Naming::Caption},
    {controls::kBoardDrawing,               AccessibleRole::Picture, "لوحة اللعب، الخانة", Naming::Place},
    {controls::kHowToPlayButton,            AccessibleRole::Widget},
    {controls::kHelpText,                   AccessibleRole::Text,    "",                   Naming::Caption},
    {everyElement(controls::backgroundThumbnail), AccessibleRole::Button, "الخلفية",        Naming::Ordinal},
    {controls::kExitButton,                 AccessibleRole::Widget},
}};
// clang-format on

} // namespace ui::layout
