#include "WindowPrinter.h"

#include "FormWindow.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace platform {

namespace {

// The client area recorded as drawing commands: the window's own surface
// and then its visible child widgets on top, each at its place.
QPicture recordClientArea(FormWindow& window) {
    QPicture picture;
    picture.setBoundingRect(QRect(QPoint(), window.size()));
    QPainter painter(&picture);
    window.paintClientArea(painter);
    painter.end();
    QPainter children(&picture);
    const auto widgets = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : widgets) {
        if (child->isVisibleTo(&window)) {
            child->render(&children, child->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
    return picture;
}

} // namespace

bool WindowPrinter::hasDefaultPrinter() {
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool WindowPrinter::print(FormWindow& window) {
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        return false;
    }
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(window.windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF client = window.size();
    // Screen pixels to printer dots, shrunk further if the page is small.
    const qreal scale = std::min(page.width() / client.width(), page.height() / client.height());
    const QSizeF printed = client * scale;
    painter.translate((page.width() - printed.width()) / 2, (page.height() - printed.height()) / 2);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(), client));
    QPicture picture = recordClientArea(window);
    painter.drawPicture(0, 0, picture);
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error;
}

} // namespace platform
