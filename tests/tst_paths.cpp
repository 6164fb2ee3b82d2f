// The ten paths: how many steps each takes, where it ends, and the path
// whose stop is already reached.
#include "GameFixture.h"
#include "TokenRecorder.h"
#include "game/OkProcedure.h"
#include "game/Paths.h"

#include <QTest>

using namespace game;

Q_DECLARE_METATYPE(game::Cell)

class PathTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void path_data();
    void path();
    void stopAlreadyReachedMakesNoStep();
    void strictStopTestFromAnUnevenStart();
};

void PathTest::path_data() {
    QTest::addColumn<bool>("ladder");
    QTest::addColumn<game::Cell>("trigger");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<game::Cell>("stop");

    QTest::newRow("ladder 6") << true << Cell(6) << QPointF(3780, 5600) << 14 << QPointF(2940, 4760)
                              << Cell(14);
    QTest::newRow("ladder 18") << true << Cell(18) << QPointF(6300, 4760) << 14
                               << QPointF(5460, 3080) << Cell(37);
    QTest::newRow("ladder 12") << true << Cell(12) << QPointF(1260, 4760) << 14
                               << QPointF(2100, 3080) << Cell(33);
    QTest::newRow("ladder 27") << true << Cell(27) << QPointF(2940, 3920) << 14
                               << QPointF(2100, 1400) << Cell(53);
    QTest::newRow("ladder 46") << true << Cell(46) << QPointF(3780, 2240) << 28
                               << QPointF(5460, 560) << Cell(64);
    // Slides from higher rows first put the token's Left on the head's cell.
    QTest::newRow("slide 14") << false << Cell(14) << QPointF(2940, 4760) << 42
                              << QPointF(5460, 5390) << Cell(4);
    QTest::newRow("slide 39") << false << Cell(39) << QPointF(7920, 3080) << 26
                              << QPointF(7140, 4640) << Cell(19);
    QTest::newRow("slide 51") << false << Cell(51) << QPointF(1200, 1400) << 39
                              << QPointF(420, 3740) << Cell(30);
    QTest::newRow("slide 61") << false << Cell(61) << QPointF(7080, 560) << 39
                              << QPointF(6300, 2900) << Cell(38);
    QTest::newRow("slide 66") << false << Cell(66) << QPointF(2880, 560) << 60
                              << QPointF(3780, 3860) << Cell(26);
}

void PathTest::path() {
    QFETCH(bool, ladder);
    QFETCH(Cell, trigger);
    QFETCH(QPointF, start);
    QFETCH(int, steps);
    QFETCH(QPointF, end);
    QFETCH(Cell, stop);

    GameFixture game;
    game.placeOn(trigger);
    TokenRecorder recorder(game.forms());
    const Path* path = ladder ? ladderClimbFrom(trigger) : snakeSlideFrom(trigger);
    QVERIFY(path != nullptr);
    QCOMPARE(runPath(recorder, *path), stop);

    QCOMPARE(recorder.topWrites, steps);
    QCOMPARE(recorder.leftWrites, steps + (path->startOnLeftOf ? 1 : 0));
    QCOMPARE(game.token(), end);
    // Every step is the same size, from the start to the end.
    const QPointF step = (end - start) / steps;
    QPointF expected = start;
    for (const QPointF& place : recorder.places) {
        expected += step;
        QCOMPARE(place, expected);
    }
}

void PathTest::stopAlreadyReachedMakesNoStep() {
    GameFixture game;
    // A token already at the top of ladder 6's climb, and one past it.
    for (float left : {2940.0f, 2000.0f}) {
        game.placeOn(6);
        game.forms().setLeft(controls::kToken, left);
        TokenRecorder recorder(game.forms());
        QCOMPARE(runPath(recorder, *ladderClimbFrom(6)), Cell(14));
        QCOMPARE(recorder.leftWrites, 0);
        QCOMPARE(recorder.topWrites, 0);
        QCOMPARE(game.forms().left(controls::kToken), left);
    }
}

void PathTest::strictStopTestFromAnUnevenStart() {
    // From a Left that is not a whole number of steps away the strict test
    // stops the climb on the first step at or past the stop value.
    GameFixture game;
    game.placeOn(6);
    game.forms().setLeft(controls::kToken, 3000.5f);
    TokenRecorder recorder(game.forms());
    runPath(recorder, *ladderClimbFrom(6));
    QCOMPARE(recorder.topWrites, 2);
    QCOMPARE(game.forms().left(controls::kToken), 2880.5f);
    QCOMPARE(game.forms().top(controls::kToken), 5600.0f - 120.0f);
}

QTEST_MAIN(PathTest)
#include "tst_paths.moc"
