#pragma once

class QWidget;

// For start-up measurements (tools/start-stop-loop): with
// ARQAM_REPORT_FIRST_FRAME set in the environment, the program writes the
// line "arqam: first frame" to stderr once its window's first paint has
// been handed to the window system. Without it nothing is watched.
namespace ui::FirstFrameReport {

inline constexpr char kVariable[] = "ARQAM_REPORT_FIRST_FRAME";
inline constexpr char kLine[] = "arqam: first frame\n";

void watch(QWidget& window);

} // namespace ui::FirstFrameReport
