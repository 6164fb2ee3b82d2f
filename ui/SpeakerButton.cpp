/*
 * A checkable speaker toggle drawn over the window in the free space between Exit and the
 * background thumbnails. Its place is kept in twips and mapped to pixels again whenever the view
 * changes. The picture shows on or off, and the accessible description tells the same state. Large
 * copies of the pictures are loaded only when the button covers more device pixels than the small
 * ones hold.
 */
#include "SpeakerButton.h"

#include "platform/FormWindow.h"
#include "ui/layout/LayoutTable.h"

#include <QPainter>

#include <string_view>

namespace ui::sound {

namespace {

// Exit, then the first background thumbnail to its right.
constexpr platform::TwipRect kExit = layout::kLowerPart[0].rect;
static_assert(layout::kLowerPart[0].name == game::controls::kExitButton.name, "Exit comes first");
constexpr int kFreeLeft = kExit.left + kExit.width;
// The toggle is centred across the gap from Exit's right edge to the first thumbnail, and centred
// vertically on Exit; a gap from 1000 to 1600 with a side of 300 gives a left edge of 1150.
constexpr int kFreeRight = layout::kThumbnailFirstLeft;
// As big as a thumbnail is high, centred in the free space and on Exit.
constexpr int kSide = layout::kThumbnailWidth;
static_assert(kFreeRight - kFreeLeft > kSide, "the toggle fits between Exit and the thumbnails");
constexpr platform::TwipRect kPlace{(kFreeLeft + kFreeRight - kSide) / 2,
                                    kExit.top + (kExit.height - kSide) / 2, kSide, kSide};

} // namespace

const QString SpeakerButton::kName = QStringLiteral("الصوت");
const QString SpeakerButton::kOnState = QStringLiteral("الصوت يعمل");
const QString SpeakerButton::kOffState = QStringLiteral("الصوت مغلق");

SpeakerButton::SpeakerButton(platform::FormWindow& window)
    : QAbstractButton(&window)
    , window_(window)
    , on_(QString::fromUtf8(arqam::assets::kSpeakerOnPicture))
    , off_(QString::fromUtf8(arqam::assets::kSpeakerOffPicture)) {
    setObjectName(QStringLiteral("speaker"));
    setCheckable(true);
    // It starts checked, meaning sound on; toggled is not connected yet when this runs, so
    // showState is called directly below.
    setChecked(true);
    // A click never takes the keyboard focus, so the focus stays where it was, such as in the
    // answer box.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(kName);
    connect(this, &QAbstractButton::toggled, this, &SpeakerButton::showState);
    showState();
    place();
    connect(&window, &platform::FormWindow::viewChanged, this, &SpeakerButton::place);
}

void SpeakerButton::place() {
    setGeometry(
        window_.placeOf(QRectF(kPlace.left, kPlace.top, kPlace.width, kPlace.height)).toRect());
}

void SpeakerButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture());
}

const QPixmap& SpeakerButton::picture() {
    const QPixmap& own = isChecked() ? on_ : off_;
    const QSizeF device = QSizeF(size()) * devicePixelRatioF();
    // The small picture is used while it has at least as many pixels as the button covers on the
    // device; a 48 by 48 button at ratio 2 needs 96 by 96.
    if (device.width() <= own.width() && device.height() <= own.height()) {
        return own;
    }
    QPixmap& large = isChecked() ? largeOn_ : largeOff_;
    // Each state's large copy is loaded once, the first time it is needed, and then kept.
    if (large.isNull()) {
        const std::string_view path = arqam::assets::largeCopyOf(
            isChecked() ? arqam::assets::kSpeakerOnPicture : arqam::assets::kSpeakerOffPicture);
        large.load(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    }
    return large;
}

void SpeakerButton::showState() {
    setAccessibleDescription(isChecked() ? kOnState : kOffState);
    update();
}

} // namespace ui::sound
