#pragma once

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

// A control that is not in an array.
inline constexpr auto kSingle = platform::kNoIndex;

// clang-format off
inline constexpr std::array<AccessibleSpec, 18> kAccessibleNames{{
    // control     index        role                     words                 naming
    {"Label7",   kSingle,     AccessibleRole::Text,    "",                   Naming::Caption},
    {"Text2",    kSingle,     AccessibleRole::Widget,  "الاسم"},
    {"Label11",  0,           AccessibleRole::Text,    "عدد الأسئلة",        Naming::Caption},
    {"Label11",  1,           AccessibleRole::Text,    "الإجابات الصحيحة",   Naming::Caption},
    {"Label11",  2,           AccessibleRole::Text,    "النسبة المئوية",      Naming::Caption},
    {"Command3", kSingle,     AccessibleRole::Widget},
    {"Shape4",   kSingle,     AccessibleRole::Picture, "صور للعدّ"},
    {"Text1",    kSingle,     AccessibleRole::Widget,  "اكتب العدد"},
    {"Command2", kSingle,     AccessibleRole::Widget},
    {"Command4", kSingle,     AccessibleRole::Widget},
    {"Label3",   kEveryIndex, AccessibleRole::Button,  "الرقم",              Naming::Caption},
    {"Label13",  kSingle,     AccessibleRole::Text,    "",                   Naming::Caption},
    {"Label12",  kSingle,     AccessibleRole::Text,    "",                   Naming::Caption},
    {"Image2",   kSingle,     AccessibleRole::Picture, "لوحة اللعب، الخانة", Naming::Place},
    {"Command6", kSingle,     AccessibleRole::Widget},
    {"Label14",  kSingle,     AccessibleRole::Text,    "",                   Naming::Caption},
    {"Image4",   kEveryIndex, AccessibleRole::Button,  "الخلفية",            Naming::Ordinal},
    {"Command5", kSingle,     AccessibleRole::Widget},
}};
// clang-format on

} // namespace ui::layout
