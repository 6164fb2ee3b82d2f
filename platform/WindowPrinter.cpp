#include "WindowPrinter.h"

#include "PrintJob.h"
#include "SavedPage.h"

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

QByteArray WindowPrinter::pdf(const Page& page) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(pageLayout());
    writer.setResolution(kPageDpi);
    writer.setTitle(page.title);
    writer.setCreator(QCoreApplication::applicationName());
    QPainter painter(&writer);
    const QRectF paper = writer.pageLayout().paintRectPixels(writer.resolution());
    const QSizeF client = page.size;
    // As large as the printable area allows, proportions kept, centred.
    const qreal scale = std::min(paper.width() / client.width(), paper.height() / client.height());
    const QSizeF printed = client * scale;
    painter.translate((paper.width() - printed.width()) / 2,
                      (paper.height() - printed.height()) / 2);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(), client));
    page.paint(painter);
    painter.end();
    return pdf;
}

void WindowPrinter::print(QObject& owner, const Page& page, const QString& pageName,
                          Forms::PrintDone done) {
    PrintJob::start(owner,
                    {pdf(page), page.title.toStdString(),
                     SavedPage::fileStem(pageName, QDateTime::currentDateTime())},
                    std::move(done));
}

} // namespace platform
