/*
 * Checks a game window's visible state against the rules of play. These cover the position on the
 * board, the token's place, the score panel, the counting pictures, and the OK, Print and New
 * buttons. check runs the checks in order and returns the first broken rule as a message, or an
 * empty string when all hold. Two flags persist between calls: whether the token has ever left its
 * start-up place, and whether any question has been counted. newWindow clears both, so it must
 * come before the first check of a fresh window.
 */
#include "PlayInvariants.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

using namespace game::controls;

namespace {

// Where each snake slide leaves the token, in twips, by the tail's cell:
// its equal steps stop past the tail's anchor point, where the token stays
// until the next anchor move. Worked out from the slides' steps by hand.
struct SlideEnd {
    game::Cell tail;
    QPointF token;
};
// isSlideEnd needs both the tail cell and the exact token point to match an entry.
constexpr std::array<SlideEnd, 5> kSlideEnds{{
    {4, {5460, 5390}},
    {19, {7140, 4640}},
    {30, {420, 3740}},
    {38, {6300, 2900}},
    {26, {3780, 3860}},
}};

bool isSlideEnd(game::Cell position, QPointF token) {
    return std::ranges::any_of(kSlideEnds, [&](const SlideEnd& end) {
        return end.tail == position && end.token == token;
    });
}
constexpr int kLargestAnswer = 10;

QString at(QPointF point) {
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

// A count as the score panel writes it: plain decimal digits.
bool readCount(const QString& text, qint64& count) {
    // The parse alone gives the value, and the pattern also demands plain digits, so a sign or
    // spaces fail.
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]+$"));
    bool ok = false;
    count = text.toLongLong(&ok);
    return ok && kDigits.match(text).hasMatch();
}

} // namespace

void PlayInvariants::newWindow() {
    tokenHasMoved_ = false;
    answered_ = false;
}

QString PlayInvariants::check(GameFixture& game) {
    const game::Cell position = game.position();
    if (position < game::kFirstCell || position > game::kLastCell) {
        return QStringLiteral("position %1 is off the board").arg(position);
    }
    QString broken = checkToken(game);
    if (broken.isEmpty()) {
        broken = checkScore(game);
    }
    if (broken.isEmpty()) {
        broken = checkQuestion(game);
    }
    // OK must be disabled on the last cell and enabled everywhere else. The two booleans being
    // equal means the rule is broken.
    if (broken.isEmpty() && game.forms().isEnabled(kOkButton) == (position == game::kLastCell)) {
        broken = QStringLiteral("OK is %1 on cell %2")
                     .arg(position == game::kLastCell ? "enabled" : "disabled")
                     .arg(position);
    }
    const bool printOrNewShown =
        game.forms().isVisible(kPrintButton) || game.forms().isVisible(kNewButton);
    // Print and New may appear only on the last cell.
    if (broken.isEmpty() && printOrNewShown && position != game::kLastCell) {
        broken = QStringLiteral("Print or New shown on cell %1").arg(position);
    }
    return broken;
}

QString PlayInvariants::checkToken(GameFixture& game) {
    const game::Cell position = game.position();
    const QPointF token = game.token();
    const bool atStartUpPlace = token == GameFixture::kTokenAtStart;
    // The start-up place is allowed only on the first cell, and only until the token has been seen
    // anywhere else.
    const bool allowed = token == GameFixture::anchorOf(position) || isSlideEnd(position, token) ||
                         (atStartUpPlace && !tokenHasMoved_ && position == game::kFirstCell);
    // This is updated after allowed is computed, so the check that first sees the token elsewhere
    // still judges it by the old value.
    tokenHasMoved_ = tokenHasMoved_ || !atStartUpPlace;
    if (allowed) {
        return {};
    }
    return QStringLiteral("token at %1 on cell %2, whose anchor point is %3")
        .arg(at(token))
        .arg(position)
        .arg(at(GameFixture::anchorOf(position)));
}

QString PlayInvariants::checkScore(GameFixture& game) {
    const QString askedText = game.caption(kQuestionsAsked);
    const QString correctText = game.caption(kCorrectAnswers);
    const QString percentage = game.caption(kPercentage);
    qint64 asked = 0;
    qint64 correct = 0;
    if (!readCount(askedText, asked) || !readCount(correctText, correct)) {
        return QStringLiteral("score counts \"%1\" and \"%2\"").arg(askedText, correctText);
    }
    if (correct > asked) {
        return QStringLiteral("%1 correct answers of %2 questions").arg(correct).arg(asked);
    }
    // Once set, this stays set until newWindow clears it.
    answered_ = answered_ || asked > 0;
    QString expected;
    if (asked > 0) {
        // Rounded to nearest, halves to even: the default rounding mode.
        const double share = std::nearbyint(double(correct) * 100.0 / double(asked));
        expected = QString::number(qint64(share)) + QStringLiteral(" % ");
    } else {
        // With nothing asked, the panel reads "0%" before any question has been counted and " 0 %
        // " afterwards.
        expected = answered_ ? QStringLiteral(" 0 % ") : QStringLiteral("0%");
    }
    if (percentage != expected) {
        return QStringLiteral("percentage \"%1\" for %2 of %3, expected \"%4\"")
            .arg(percentage)
            .arg(correct)
            .arg(asked)
            .arg(expected);
    }
    return {};
}

QString PlayInvariants::checkQuestion(GameFixture& game) {
    platform::Forms& forms = game.forms();
    const QString answer = game.expected();
    bool ok = false;
    const int count = answer.toInt(&ok);
    // The label must be a canonical decimal from 1 to 10. "05" fails because QString::number(5) is
    // "5".
    if (!ok || count < 1 || count > kLargestAnswer || answer != QString::number(count)) {
        return QStringLiteral("answer label \"%1\"").arg(answer);
    }
    // One picture: the very same decoded image, whether handed from the
    // library or laid out in each holder at start.
    const auto sameImage = [](const platform::Picture& a, const platform::Picture& b) {
        return a != nullptr && b != nullptr && a->image().cacheKey() == b->image().cacheKey();
    };
    const platform::Picture shown = forms.picture(countingPicture(0));
    for (std::int16_t k = 0; k < kCountingPictures; ++k) {
        // Picture k shows exactly when k is below the answer, so an answer of 3 shows pictures 0
        // to 2.
        if (forms.isVisible(countingPicture(k)) != (k < count)) {
            return QStringLiteral("counting picture %1 %2 for the answer %3")
                .arg(k)
                .arg(k < count ? "hidden" : "shown")
                .arg(count);
        }
        // Hidden pictures must hold the same image too, so each holder shares one decoded image.
        if (!sameImage(forms.picture(countingPicture(k)), shown)) {
            return QStringLiteral("counting picture %1 differs from picture 0").arg(k);
        }
    }
    // The shared image must be one of the library's pictures. The first match ends the check
    // successfully.
    for (std::int16_t i = 0; i < kLibraryPictures; ++i) {
        if (sameImage(forms.picture(libraryPicture(i)), shown)) {
            return {};
        }
    }
    return QStringLiteral("the counting pictures show no library picture");
}
