#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The record types of a window layout: what the forms runtime needs to
// create a window and its controls. The layout itself is data kept by the
// window that uses it.
namespace platform {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr std::int16_t kNoIndex = -1; // a control that is not in an array

enum class Kind { Label, Image, Shape, TextBox, Button, Timer };
enum class Align { Left, Right, Centre };
enum class Outline { Rectangle, RoundedRectangle };

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// Left, top, width and height in twips from the client area's top-left.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

struct FontSpec {
    std::string_view family; // empty: the window's default font
    double points = 0;
    bool bold = false;
};

struct ControlSpec {
    Kind kind;
    std::string_view name;
    std::int16_t index = kNoIndex;
    TwipRect rect{};
    std::string_view caption{}; // UTF-8: label caption, text box text, button caption
    std::optional<Rgb> foreColor{};
    std::optional<Rgb> backColor{}; // label or text box background, shape fill
    bool transparent = false;       // label background or shape interior
    Align align = Align::Left;
    FontSpec font{};
    bool visible = true;
    // Labels: a run of at least this many spaces ends a line; 0 lets the
    // caption wrap only where its box is full.
    int lineBreakSpaces = 0;
    std::string_view picture{}; // resource path of an image box's picture
    // A small copy of it, drawn instead where the box is no larger.
    std::string_view smallPicture{};
    // Shapes.
    Outline outline = Outline::Rectangle;
    std::optional<Rgb> borderColor{};
    int borderPixels = 1;
    // Command buttons: a face colour gives the coloured style.
    std::optional<Rgb> faceColor{};
    bool isDefault = false;
    // Text boxes: most characters held, counted whole; 0 means no limit.
    int maxLength = 0;
    // Text boxes: only digits and spaces; Arabic-Indic and Persian digits
    // become 0 to 9.
    bool digitsOnly = false;
    // Timers.
    int intervalMs = 0;
};

struct ControlRef {
    std::string_view name;
    std::int16_t index = kNoIndex;
};

// A picture file of the program's own, checked when the program was built:
// its pixel size is known, so its header need not be read to find it.
struct KnownPicture {
    std::string_view path;
    int width; // pixels
    int height;
    // A copy with more pixels, drawn from when the window is drawn larger
    // than this one holds; empty if there is none.
    std::string_view largeCopy{};
};

struct WindowSpec {
    std::string_view name;
    std::string_view title; // UTF-8
    int clientWidth;        // twips
    int clientHeight;       // twips
    Rgb backColor;
    std::string_view picture; // resource path of the background picture
};

} // namespace platform
