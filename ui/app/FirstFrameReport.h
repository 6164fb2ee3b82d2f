#pragma once

class QWidget;

// For start-up measurements and tests that start the real program: with
// ARQAM_REPORT_FIRST_FRAME set in the environment, the program writes the
// line "arqam: first frame, window <id>" to stderr once its window's first
// paint has been handed to the window system, <id> being the window's
// native id in decimal (the X window on X11). A harness then knows the
// window without searching the window tree, which fails whenever another
// client's window vanishes in the middle of the search. Without the
// variable nothing is watched.
namespace ui::FirstFrameReport {

inline constexpr char kVariable[] = "ARQAM_REPORT_FIRST_FRAME";
inline constexpr char kLinePrefix[] = "arqam: first frame, window ";

void watch(QWidget& window);

} // namespace ui::FirstFrameReport
