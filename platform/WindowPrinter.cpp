#include "WindowPrinter.h"

#include "FormWindow.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace platform {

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
    printer.setColorMode(QPrinter::Color);
    printer.setDocName(window.windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF client = window.size();
    // As large as the printable area allows, proportions kept, centred.
    const qreal scale = std::min(page.width() / client.width(), page.height() / client.height());
    const QSizeF printed = client * scale;
    painter.translate((page.width() - printed.width()) / 2, (page.height() - printed.height()) / 2);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(), client));
    window.paintPage(painter);
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error;
}

} // namespace platform
