#pragma once

#include "Forms.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QObject;
class QPainter;

namespace platform {

// Prints a window's client area as one landscape page on the default
// printer, without a dialog: text and shapes as vectors, pictures at their
// full resolution, scaled to fit the printable area and centred.
namespace WindowPrinter {

// What a page shows: its drawing at full size, that size in pixels, and the
// document's title.
struct Page {
    std::function<void(QPainter&)> paint;
    QSize size;
    QString title;
};

// The page as a one-page PDF.
QByteArray pdf(const Page& page);

// Draws the page now and sends it, or with no printer saves it under
// pageName and the time; done runs later on owner's thread, unless owner is
// destroyed first.
void print(QObject& owner, const Page& page, const QString& pageName, Forms::PrintDone done);

} // namespace WindowPrinter

} // namespace platform
