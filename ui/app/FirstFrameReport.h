#pragma once

class QWidget;

// For start-up measurements and tests that start the real program: with
// ARQAM_REPORT_FIRST_FRAME set in the environment, the program writes the
// line "arqam: first frame, window <id>" to stderr once its window's first
// paint has been handed to the window system, <id> being the window's
// native id in decimal (the X window on X11). A harness then knows the
// window without searching the window tree, which fails whenever another
// client's window vanishes in the middle of the search. With
// ARQAM_REPORT_MEMORY set too, it writes "arqam: settled, pictures hold <n>
// bytes" kSettleMs after that, the pixels its pictures hold then, for a
// harness to read the process's memory at that moment. Without the first
// variable nothing is watched.
namespace ui::FirstFrameReport {

inline constexpr char kVariable[] = "ARQAM_REPORT_FIRST_FRAME";
inline constexpr char kLinePrefix[] = "arqam: first frame, window ";
inline constexpr char kMemoryVariable[] = "ARQAM_REPORT_MEMORY";
inline constexpr char kSettledPrefix[] = "arqam: settled, pictures hold ";
// Long enough for the work started just after the first frame to be done.
inline constexpr int kSettleMs = 1500;

void watch(QWidget& window);

} // namespace ui::FirstFrameReport
