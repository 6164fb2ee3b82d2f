#include "Celebration.h"

#include "game/Controls.h"
#include "platform/FormWindow.h"
#include "platform/TwipsToPixels.h"
#include "ui/layout/LayoutTable.h"

#include <QPainter>
#include <QTimer>

#include <array>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr int kFrameMs = 16;
constexpr int kLastingMs = 2000;
constexpr int kFadingMs = 400;
// The library pictures that are balloons.
constexpr std::array<std::int16_t, 5> kBalloonPictures{0, 12, 17, 21, 9};
// A balloon's size on the board, in twips: about a cell.
constexpr qreal kBalloonWidth = 780;
constexpr qreal kBalloonHeight = 975;
// How far a balloon sways from side to side, and how often in its rise.
constexpr qreal kSwayTwips = 150;
constexpr qreal kSwaysPerRise = 1.5;

// Each balloon: where it rises across the board (a share of its width), when
// it lets go and how long it takes from below the board to above it.
struct Rise {
    qreal across;
    int delayMs;
    int riseMs;
};
constexpr std::array<Rise, 14> kRises{{
    {0.06, 0, 1500},
    {0.22, 120, 1400},
    {0.38, 40, 1550},
    {0.54, 200, 1350},
    {0.70, 80, 1500},
    {0.86, 160, 1450},
    {0.14, 420, 1400},
    {0.30, 520, 1300},
    {0.46, 380, 1450},
    {0.62, 600, 1300},
    {0.78, 460, 1400},
    {0.94, 560, 1350},
    {0.50, 300, 1500},
    {0.02, 640, 1300},
}};

const platform::TwipRect& boardRect() {
    static_assert(layout::kBoard[1].name == game::controls::kBoardDrawing.name,
                  "the board's drawing");
    return layout::kBoard[1].rect;
}

} // namespace

Celebration::Celebration(platform::FormWindow& form)
    : QWidget(&form)
    , form_(form)
    , timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("celebration"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kFrameMs);
    connect(timer_, &QTimer::timeout, this, &Celebration::tick);
    connect(&form, &platform::FormWindow::viewChanged, this, &Celebration::place);
    hide();
}

void Celebration::place() {
    // Over the board, at the scale and place the client area is drawn.
    const platform::TwipRect& board = boardRect();
    setGeometry(
        form_.placeOf(QRectF(board.left, board.top, board.width, board.height)).toAlignedRect());
}

void Celebration::start() {
    if (balloons_.isEmpty()) {
        for (const std::int16_t picture : kBalloonPictures) {
            balloons_.append(form_.picture(game::controls::libraryPicture(picture))->image());
        }
    }
    place();
    clock_.start();
    show();
    raise();
    timer_->start();
}

void Celebration::finish() {
    timer_->stop();
    hide();
}

void Celebration::tick() {
    if (clock_.elapsed() >= kLastingMs) {
        finish();
    } else {
        update();
    }
}

void Celebration::paintEvent(QPaintEvent*) {
    const int now = static_cast<int>(clock_.elapsed());
    const qreal pixelsPerTwip = width() / static_cast<qreal>(boardRect().width);
    const QSizeF size(kBalloonWidth * pixelsPerTwip, kBalloonHeight * pixelsPerTwip);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(std::clamp(static_cast<qreal>(kLastingMs - now) / kFadingMs, 0.0, 1.0));
    for (std::size_t i = 0; i < kRises.size(); ++i) {
        const Rise& rise = kRises[i];
        const qreal share = static_cast<qreal>(now - rise.delayMs) / rise.riseMs;
        if (share <= 0 || share >= 1) {
            continue;
        }
        const qreal sway = kSwayTwips * pixelsPerTwip *
                           std::sin(2 * std::numbers::pi * (kSwaysPerRise * share + rise.across));
        const QPointF at(rise.across * (width() - size.width()) + sway,
                         height() - share * (height() + size.height()));
        painter.drawImage(QRectF(at, size),
                          balloons_[static_cast<qsizetype>(i) % balloons_.size()]);
    }
}

} // namespace ui
