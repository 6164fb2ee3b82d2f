#pragma once

#include "Forms.h"

#include <QByteArray>

namespace platform {

class FormWindow;

// Prints the window's client area as one landscape page on the default
// printer, without a dialog: text and shapes as vectors, pictures at their
// full resolution, scaled to fit the printable area and centred.
namespace WindowPrinter {

// The client area as it looks now, as a one-page PDF.
QByteArray page(FormWindow& window);

// Takes the page now and sends it; done runs later on the window's thread.
void print(FormWindow& window, Forms::PrintDone done);

} // namespace WindowPrinter

} // namespace platform
