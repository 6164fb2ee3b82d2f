#pragma once

#include <array>
#include <cstdint>

// The board's special cells, each table in the order its entries are tested.
namespace game {

using Cell = std::int16_t;

inline constexpr Cell kFirstCell = 1;
inline constexpr Cell kLastCell = 70;

// Where the token's top-left corner rests on a cell, from the cell's corner.
inline constexpr float kAnchorLeftOffset = 60;
inline constexpr float kAnchorTopOffset = 200;

// Table A: a correct answer that lands on a foot climbs to the top.
struct Ladder {
    Cell foot;
    Cell top;
};
inline constexpr std::array<Ladder, 5> kLadders{{
    {6, 14},
    {18, 37},
    {12, 33},
    {27, 53},
    {46, 64},
}};

// Table B: a correct answer that lands on a snake's head steps over it.
struct SnakeHeadSkip {
    Cell head;
    Cell after;
};
inline constexpr std::array<SnakeHeadSkip, 5> kSnakeHeadSkips{{
    {15, 16},
    {40, 41},
    {52, 53},
    {62, 63},
    {67, 68},
}};

// Table C: a wrong answer on the cell before a head slides down to the tail.
struct SnakeSlide {
    Cell from;
    Cell head;
    Cell tail;
};
inline constexpr std::array<SnakeSlide, 5> kSnakeSlides{{
    {14, 15, 4},
    {39, 40, 19},
    {51, 52, 30},
    {61, 62, 38},
    {66, 67, 26},
}};

// Table D: a wrong answer on the cell before a foot jumps past the foot.
struct LadderDenial {
    Cell from;
    Cell foot;
    Cell after;
};
inline constexpr std::array<LadderDenial, 5> kLadderDenials{{
    {5, 6, 7},
    {11, 12, 13},
    {17, 18, 19},
    {26, 27, 28},
    {45, 46, 47},
}};

// Each special move lands where its table says: one cell past a snake's
// head, two past the foot a wrong answer jumps over.
constexpr bool tablesAreConsistent() {
    for (const auto& skip : kSnakeHeadSkips) {
        if (skip.after != skip.head + 1) {
            return false;
        }
    }
    for (const auto& denial : kLadderDenials) {
        if (denial.foot != denial.from + 1 || denial.after != denial.from + 2) {
            return false;
        }
    }
    for (const auto& slide : kSnakeSlides) {
        if (slide.head != slide.from + 1 || slide.tail >= slide.from) {
            return false;
        }
    }
    return true;
}
static_assert(tablesAreConsistent());

} // namespace game
