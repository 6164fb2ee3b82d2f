#pragma once

#include "ControlSpec.h"

#include <cstdint>
#include <string_view>

// What assistive technology (a screen reader, a switch) is told about a
// window's controls. A layout lists the controls a user can reach or read,
// in reading order; the others, and hidden ones, are not shown to it.
namespace platform {

// An array entry that stands for every element of the array.
inline constexpr std::int16_t kEveryIndex = -2;

enum class AccessibleRole {
    Widget,  // a text box or button: the widget's own role
    Text,    // read, never pressed
    Button,  // pressed like a button: a click on the control
    Picture, // looked at
};

// How a control's accessible name is made from the entry's words.
enum class Naming {
    Words,   // the words alone
    Caption, // the words, then the control's caption
    Ordinal, // the words, then the element's index plus one
    Place,   // the words, then the place the window's owner names (a token's cell)
};

struct AccessibleSpec {
    ControlRef control; // an array's element, or kEveryIndex for them all
    AccessibleRole role = AccessibleRole::Text;
    std::string_view words{}; // UTF-8
    Naming naming = Naming::Words;
};

} // namespace platform
