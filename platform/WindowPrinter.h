#pragma once

namespace platform {

class FormWindow;

// Prints the window's client area as one landscape page on the default
// printer, without a dialog: text and shapes as vectors, pictures at their
// full resolution, scaled to fit the printable area and centred.
namespace WindowPrinter {

bool hasDefaultPrinter();
// False when there is no printer or the job could not be made.
bool print(FormWindow& window);

} // namespace WindowPrinter

} // namespace platform
