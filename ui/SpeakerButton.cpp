#include "SpeakerButton.h"

#include "platform/TwipsToPixels.h"
#include "ui/layout/LayoutTable.h"

#include <QEvent>
#include <QPainter>

namespace ui::sound {

namespace {

// Exit, then the first background thumbnail to its right.
constexpr platform::TwipRect kExit = layout::kLowerPart[0].rect;
static_assert(layout::kLowerPart[0].name == game::controls::kExitButton.name, "Exit comes first");
constexpr int kFreeLeft = kExit.left + kExit.width;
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

SpeakerButton::SpeakerButton(QWidget& window)
    : QAbstractButton(&window)
    , on_(QString::fromUtf8(arqam::assets::kSpeakerOnPicture))
    , off_(QString::fromUtf8(arqam::assets::kSpeakerOffPicture)) {
    setObjectName(QStringLiteral("speaker"));
    setCheckable(true);
    setChecked(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(kName);
    connect(this, &QAbstractButton::toggled, this, &SpeakerButton::showState);
    showState();
    setGeometry(placeIn(window.size()));
    window.installEventFilter(this);
}

QRect SpeakerButton::placeIn(const QSize& windowSize) const {
    return platform::pixelRect(kPlace, platform::PixelPitch::ofWidth(layout::kWindow.clientWidth,
                                                                     windowSize.width()))
        .toRect();
}

void SpeakerButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), isChecked() ? on_ : off_);
}

bool SpeakerButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(placeIn(parentWidget()->size()));
    }
    return false;
}

void SpeakerButton::showState() {
    setAccessibleDescription(isChecked() ? kOnState : kOffState);
    update();
}

} // namespace ui::sound
