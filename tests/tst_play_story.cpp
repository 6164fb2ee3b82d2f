// What the play story tells of each handler: the answer's move as the
// board's rules name it, with the token's path from the game's own writes;
// pad taps, New, and the count-with-me clicks on the counting pictures.
#include "GameFixture.h"
#include "WindowPlaces.h"
#include "ui/PlayStory.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace game::controls;
using Move = ui::AnswerStory::Move;

namespace {

// The fixture with its input sent as the window receives a child's: button
// presses and clicks on the window, so each runs as a handler of its own.
class PlayedGame : public GameFixture {
public:
    platform::FormWindow& form() { return window().form(); }
    ui::PlayStory& story() { return window().story(); }

    void press(platform::ControlRef button) {
        qobject_cast<QPushButton*>(form().widget(button))->click();
    }
    void clickAt(QRect place) { QTest::mouseClick(&form(), Qt::LeftButton, {}, place.center()); }
};

} // namespace

Q_DECLARE_METATYPE(Move)

class PlayStoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answerTellsTheMove_data();
    void answerTellsTheMove();
    void emptyAnswerBoxTellsNothing();
    void buttonsAreToldBeforeTheyAct();
    void padTapsAndNewGame();
    void countWithMe();
};

void PlayStoryTest::answerTellsTheMove_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("places"); // in the path, the start included
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("reachedEnd");
    QTest::addColumn<bool>("slideFromHead");
    const auto a = [](int n) { return GameFixture::anchorOf(n); };
    QTest::newRow("right, a step forward")
        << 10 << true << Move::Step << 11 << 2 << a(11) << a(11) << false << false;
    QTest::newRow("wrong, a step back")
        << 10 << false << Move::Step << 9 << 2 << a(9) << a(9) << false << false;
    QTest::newRow("wrong on cell 1 moves nothing")
        << 1 << false << Move::None << 1 << 1 << a(1) << a(1) << false << false;
    // To the foot, then 14 steps up the ladder.
    QTest::newRow("right onto a ladder's foot climbs")
        << 5 << true << Move::Climb << 14 << 16 << a(6) << a(14) << false << false;
    QTest::newRow("right onto a snake's head steps over it")
        << 14 << true << Move::HopSnakeHead << 16 << 3 << a(15) << a(16) << false << false;
    QTest::newRow("wrong before a ladder's foot jumps past it")
        << 45 << false << Move::HopLadderFoot << 47 << 2 << a(47) << a(47) << false << false;
    // 42 steps from where the token stands.
    QTest::newRow("wrong before the first snake slides")
        << 14 << false << Move::Slide << 4 << 43 << QPointF(3000, 4775) << QPointF(5460, 5390)
        << false << false;
    // First onto the head's cell, then 26 steps.
    QTest::newRow("wrong before a higher snake slides from its head")
        << 39 << false << Move::Slide << 19 << 28 << QPointF(7920, 3080) << QPointF(7140, 4640)
        << false << true;
    QTest::newRow("right onto the last cell ends the track")
        << 69 << true << Move::Step << 70 << 2 << a(70) << a(70) << true << false;
}

void PlayStoryTest::answerTellsTheMove() {
    QFETCH(int, from);
    QFETCH(bool, correct);
    QFETCH(Move, move);
    QFETCH(int, to);
    QFETCH(int, places);
    QFETCH(QPointF, second);
    QFETCH(QPointF, end);
    QFETCH(bool, reachedEnd);
    QFETCH(bool, slideFromHead);
    PlayedGame game;
    game.placeOn(static_cast<game::Cell>(from));
    QSignalSpy spy(&game.story(), &ui::PlayStory::answered);

    game.answerByHand(correct);

    QCOMPARE(spy.size(), 1);
    const auto story = spy.first().first().value<ui::AnswerStory>();
    QCOMPARE(story.correct, correct);
    QCOMPARE(story.move, move);
    QCOMPARE(story.from, game::Cell(from));
    QCOMPARE(story.to, game::Cell(to));
    QCOMPARE(game.position(), story.to);
    QCOMPARE(story.path.size(), places);
    QCOMPARE(story.path.first(), GameFixture::anchorOf(from));
    QCOMPARE(story.path.value(1, story.path.first()), second);
    QCOMPARE(story.path.last(), end);
    QCOMPARE(story.path.last(), game.token());
    QCOMPARE(story.reachedEnd, reachedEnd);
    QCOMPARE(story.slideFromHead, slideFromHead);
}

void PlayStoryTest::emptyAnswerBoxTellsNothing() {
    PlayedGame game;
    game.placeOn(10);
    QSignalSpy spy(&game.story(), &ui::PlayStory::answered);
    game.forms().setText(kAnswerBox, {});
    game.press(kOkButton);
    QCOMPARE(spy.size(), 0);
    // A box of spaces is an answer, and a wrong one.
    game.forms().setText(kAnswerBox, "  ");
    game.press(kOkButton);
    QCOMPARE(spy.size(), 1);
    QVERIFY(!spy.first().first().value<ui::AnswerStory>().correct);
}

void PlayStoryTest::buttonsAreToldBeforeTheyAct() {
    PlayedGame game;
    game.placeOn(10);
    QList<game::Cell> positionsSeen;
    QObject::connect(&game.story(), &ui::PlayStory::buttonPressing,
                     [&] { positionsSeen.append(game.position()); });
    game.answerByHand(true);
    game.clickAt(WindowPlaces::padKey(2)); // a pad key is no button
    game.press(kNewButton);
    QCOMPARE(positionsSeen, (QList<game::Cell>{10, 11}));
}

void PlayStoryTest::padTapsAndNewGame() {
    PlayedGame game;
    QSignalSpy taps(&game.story(), &ui::PlayStory::padTapped);
    QSignalSpy newGames(&game.story(), &ui::PlayStory::newGame);
    for (const int key : {0, 4, 9}) {
        game.clickAt(WindowPlaces::padKey(key));
    }
    QCOMPARE(taps.size(), 3);
    QCOMPARE(taps.at(0).first().toInt(), 1);
    QCOMPARE(taps.at(1).first().toInt(), 5);
    QCOMPARE(taps.at(2).first().toInt(), 10);
    QCOMPARE(newGames.size(), 0);
    game.press(kNewButton);
    QCOMPARE(newGames.size(), 1);
}

void PlayStoryTest::countWithMe() {
    PlayedGame game;
    QSignalSpy counted(&game.story(), &ui::PlayStory::pictureCounted);
    const auto shown = [&] {
        QList<int> pictures;
        for (std::int16_t k = 0; k < kCountingPictures; ++k) {
            if (game.forms().isVisible(countingPicture(k))) {
                pictures.append(k);
            }
        }
        return pictures;
    };
    // Until a question with both shown and hidden pictures is on the board.
    while (shown().size() == kCountingPictures) {
        game.answerByHand(true);
    }
    const QList<int> pictures = shown();
    QVERIFY(!pictures.isEmpty());
    const QString answer = game.forms().text(kAnswerBox);

    // In an order of the child's own, the last first; each a second time too.
    for (auto k = pictures.rbegin(); k != pictures.rend(); ++k) {
        game.clickAt(WindowPlaces::countingPicture(*k));
        game.clickAt(WindowPlaces::countingPicture(*k));
    }
    for (std::int16_t k = 0; k < kCountingPictures; ++k) {
        if (!pictures.contains(k)) {
            game.clickAt(WindowPlaces::countingPicture(k));
        }
    }
    QCOMPARE(counted.size(), pictures.size());
    for (qsizetype i = 0; i < counted.size(); ++i) {
        QCOMPARE(counted.at(i).at(0).toInt(), i + 1);
        QCOMPARE(counted.at(i).at(1).toInt(), pictures.at(pictures.size() - 1 - i));
    }
    // Counting never answers.
    QCOMPARE(game.forms().text(kAnswerBox), answer);

    // A new question counts from one again; a wrong answer keeps the count.
    game.answerByHand(false);
    game.clickAt(WindowPlaces::countingPicture(shown().first()));
    QCOMPARE(counted.size(), pictures.size());
    game.answerByHand(true);
    counted.clear();
    game.clickAt(WindowPlaces::countingPicture(shown().first()));
    QCOMPARE(counted.size(), 1);
    QCOMPARE(counted.first().first().toInt(), 1);
}

QTEST_MAIN(PlayStoryTest)

#include "tst_play_story.moc"
