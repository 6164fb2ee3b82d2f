#include "WindowPrinter.h"

#include "FormWindow.h"
#include "PrintJob.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace platform {

namespace {

// Dots per inch of the page's coordinates: fine enough that nothing drawn
// is rounded to a visible step.
constexpr int kPageDpi = 1200;
// Unprinted border on every side, in points: what most printers need.
constexpr qreal kPageMarginPt = 10;

// The paper of the user's country: Letter in the United States, A4
// elsewhere. Turned to fit the wide window.
QPageLayout pageLayout() {
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return {QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Landscape,
            QMarginsF(kPageMarginPt, kPageMarginPt, kPageMarginPt, kPageMarginPt),
            QPageLayout::Point};
}

} // namespace

QByteArray WindowPrinter::page(FormWindow& window) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(pageLayout());
    writer.setResolution(kPageDpi);
    writer.setTitle(window.windowTitle());
    writer.setCreator(QCoreApplication::applicationName());
    QPainter painter(&writer);
    const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
    const QSizeF client = window.fullSize();
    // As large as the printable area allows, proportions kept, centred.
    const qreal scale = std::min(page.width() / client.width(), page.height() / client.height());
    const QSizeF printed = client * scale;
    painter.translate((page.width() - printed.width()) / 2, (page.height() - printed.height()) / 2);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(), client));
    window.paintPage(painter);
    painter.end();
    return pdf;
}

void WindowPrinter::print(FormWindow& window, Forms::PrintDone done) {
    PrintJob::start(window, {page(window), window.windowTitle().toStdString()}, std::move(done));
}

} // namespace platform
