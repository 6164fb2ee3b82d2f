// The first frame's pictures made ready when the program is built: each
// holds exactly the pixels the window would make from its file when it
// starts, decoded and, for a box, stretched to the box.
#include "platform/PictureLoading.h"
#include "ui/layout/FirstFramePixels.h"
#include "ui/layout/MainWindowLayout.h"

#include <QTest>

using platform::ReadyPixels;

class ReadyPixelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachIsItsFileDecodedOrStretched_data();
    void eachIsItsFileDecodedOrStretched();
};

void ReadyPixelsTest::eachIsItsFileDecodedOrStretched_data() {
    QTest::addColumn<int>("entry");
    const auto ready = ui::firstFramePixels();
    for (std::size_t i = 0; i < ready.size(); ++i) {
        QTest::addRow("%s at %dx%d", ready[i].path.data(), ready[i].width, ready[i].height)
            << static_cast<int>(i);
    }
}

void ReadyPixelsTest::eachIsItsFileDecodedOrStretched() {
    QFETCH(int, entry);
    const ReadyPixels& ready = ui::firstFramePixels()[static_cast<std::size_t>(entry)];
    const auto& known = ui::mainWindowLayout().pictures;
    const auto file = std::ranges::find(known, ready.path, &platform::KnownPicture::path);
    QVERIFY(file != known.end());
    // The file alone, as a window would read it with nothing made ready.
    const platform::LazyImage picture(QString::fromUtf8(ready.path.data(), ready.path.size()),
                                      QSize(file->width, file->height));
    const QSize size(ready.width, ready.height);
    const QImage made = ready.kind == ReadyPixels::Kind::Decoded
                            ? picture.decoded(platform::LazyImage::Palette::Expanded)
                            : picture.stretched(size);
    QVERIFY(!made.isNull());
    QCOMPARE(ready.image(), made);
}

QTEST_MAIN(ReadyPixelsTest)
#include "tst_ready_pixels.moc"
