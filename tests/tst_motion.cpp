// Motion on the real window under the X server: the drawn token travels
// and ends exactly where the game put it; a button pressed during a move
// finishes it at once; the end of the track is celebrated on the screen
// but never on the page, and Print works in the middle of it.
#include "ScreenPixels.h"
#include "ShownGame.h"
#include "WindowPlaces.h"
#include "platform/PrintJob.h"
#include "platform/WindowPrinter.h"
#include "ui/app/CommandLine.h"
#include "ui/motion/Celebration.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace game::controls;
using namespace ScreenPixels;
using namespace WindowPlaces;

namespace {

// Longer than any move and the celebration, with room for a busy machine.
constexpr int kMotionOverMs = 10000;
constexpr int kPrintedMs = 20000;

// The game with motion on, shown, the token on a cell and drawn there.
class MovingGame : public ShownGame {
public:
    explicit MovingGame(game::Cell from) {
        placeOn(from);
        exposed_ =
            exposed() && QTest::qWaitFor([&] { return screenUpToDate(form(), tokenOn(from)); });
        token_ = onScreen(form(), tokenOn(from));
        opaque_ =
            opaqueTokenPixels(forms().picture(kToken)->image(), WindowPlaces::kTokenAtStart.size());
    }

    bool ready() { return exposed_ && !motion().moving(); }
    ui::Motion& motion() { return window().motion(); }

    void press(platform::ControlRef button) {
        qobject_cast<QPushButton*>(form().widget(button))->click();
    }

    // Where the game has put the token, in the window's pixels.
    QRect tokenPlace() {
        const QPointF at = token() / kTwipsPerPixel;
        return {QPoint(qRound(at.x()), qRound(at.y())), WindowPlaces::kTokenAtStart.size()};
    }
    // How many of the token's own pixels are missing from an area as the
    // window paints it now, or as the X server shows it.
    qsizetype missingPainted(QRect place) {
        return differences(form().grab(place).toImage().convertToFormat(QImage::Format_RGB32),
                           token_, opaque_);
    }
    qsizetype missingOnScreen(QRect place) {
        return differences(onScreen(form(), place), token_, opaque_);
    }
    qsizetype tokenSize() const { return opaque_.size(); }

private:
    bool exposed_ = false;
    QImage token_;
    QList<QPoint> opaque_;
};

// The page as it would be printed now, drawn straight into pixels.
QImage pageNow(platform::FormWindow& form) {
    QImage page(form.size(), QImage::Format_RGB32);
    QPainter painter(&page);
    form.paintPage(painter);
    return page;
}

QImage rasterOf(const QString& pdf, const QString& folder, const QString& name) {
    const QString stem = QDir(folder).filePath(name);
    QProcess::execute("pdftoppm", {"-r", "40", "-singlefile", "-png", pdf, stem});
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

// The board's area on a page raster: the window fills the printable area,
// proportions kept, centred.
QRect boardOnPage(QSize raster, QSize window) {
    const qreal scale = std::min(static_cast<qreal>(raster.width()) / window.width(),
                                 static_cast<qreal>(raster.height()) / window.height());
    const QPointF corner((raster.width() - window.width() * scale) / 2,
                         (raster.height() - window.height() * scale) / 2);
    const QRectF board(corner + QPointF(kBoard.topLeft()) * scale, QSizeF(kBoard.size()) * scale);
    // Off the edges, where the scaling blends the board with what is around.
    return board.toAlignedRect().adjusted(3, 3, -3, -3);
}

QStringList capturedJobs() {
    return QDir(qEnvironmentVariable("ARQAM_PRINT_CAPTURE"))
        .entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
}

} // namespace

class MotionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tokenEndsWhereTheGameSays_data();
    void tokenEndsWhereTheGameSays();
    void buttonDuringAMoveFinishesIt_data();
    void buttonDuringAMoveFinishesIt();
    void pageNeverShowsMotion();
    void printDuringTheCelebration();
    void motionOff();
};

void MotionTest::initTestCase() {
    // Motion is on unless turned off; this test is about it being on.
    qunsetenv("ARQAM_NO_MOTION");
}

void MotionTest::tokenEndsWhereTheGameSays_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("to");
    QTest::newRow("a step forward") << 10 << true << 11;
    QTest::newRow("a step back") << 22 << false << 21;
    QTest::newRow("a climb") << 5 << true << 14;
    QTest::newRow("the longest climb") << 45 << true << 64;
    QTest::newRow("a slide from the snake's head") << 39 << false << 19;
    QTest::newRow("the longest slide") << 66 << false << 26;
    QTest::newRow("a hop over a snake's head") << 14 << true << 16;
    QTest::newRow("a hop past a ladder's foot") << 11 << false << 13;
}

void MotionTest::tokenEndsWhereTheGameSays() {
    QFETCH(int, from);
    QFETCH(bool, correct);
    QFETCH(int, to);
    MovingGame game(static_cast<game::Cell>(from));
    QVERIFY(game.ready());
    const QRect start = tokenOn(from);

    game.answerByHand(correct);

    // The game is there at once; the drawing starts from where it was.
    QCOMPARE(game.position(), game::Cell(to));
    QVERIFY(game.motion().token().moving());
    QCOMPARE(game.missingPainted(start), qsizetype(0));
    QVERIFY(game.missingPainted(game.tokenPlace()) > game.tokenSize() / 2);

    QTRY_VERIFY_WITH_TIMEOUT(!game.motion().token().moving(), kMotionOverMs);
    QTRY_COMPARE(game.missingOnScreen(game.tokenPlace()), qsizetype(0));
    QVERIFY(game.missingOnScreen(start) > game.tokenSize() / 2);
    QVERIFY(screenUpToDate(game.form(), kBoard));
}

void MotionTest::buttonDuringAMoveFinishesIt_data() {
    QTest::addColumn<bool>("newGame"); // else another answer
    QTest::newRow("another answer") << false;
    QTest::newRow("New") << true;
}

void MotionTest::buttonDuringAMoveFinishesIt() {
    QFETCH(bool, newGame);
    MovingGame game(45);
    QVERIFY(game.ready());
    game.answerByHand(true); // up the longest ladder to 64
    QTest::qWait(300);
    QVERIFY(game.motion().token().moving());
    QVERIFY(game.missingPainted(tokenOn(64)) > 0);

    if (newGame) {
        game.press(kNewButton);
        // Already standing on cell 1, nothing moving.
        QVERIFY(!game.motion().moving());
        QCOMPARE(game.missingPainted(tokenOn(1)), qsizetype(0));
    } else {
        game.answerByHand(false); // back to 63, from the top of the ladder
        QCOMPARE(game.position(), game::Cell(63));
        QCOMPARE(game.missingPainted(tokenOn(64)), qsizetype(0));
        QTRY_VERIFY_WITH_TIMEOUT(!game.motion().token().moving(), kMotionOverMs);
        QTRY_COMPARE(game.missingOnScreen(tokenOn(63)), qsizetype(0));
    }
}

void MotionTest::pageNeverShowsMotion() {
    MovingGame game(68);
    QVERIFY(game.ready());
    game.answerByHand(true); // to 69
    QTRY_VERIFY_WITH_TIMEOUT(!game.motion().moving(), kMotionOverMs);
    const QImage before = onScreen(game.form(), kBoard);

    game.answerByHand(true); // to the last cell: a glide, new pictures, balloons
    QTest::qWait(150);
    QVERIFY(game.motion().token().moving());
    QVERIFY(game.motion().celebration() != nullptr && game.motion().celebration()->running());
    const QImage pageDuring = pageNow(game.form());
    QTest::qWait(500);
    // The balloons are up on the screen, over the board.
    QVERIFY(onScreen(game.form(), kBoard) != before);

    QTRY_VERIFY_WITH_TIMEOUT(!game.motion().moving(), kMotionOverMs);
    QCOMPARE(pageDuring, pageNow(game.form()));
    // And the screen is the game's again, balloons gone.
    QTRY_VERIFY(screenUpToDate(game.form(), kBoard));
    QCOMPARE(game.missingOnScreen(tokenOn(70)), qsizetype(0));
}

void MotionTest::printDuringTheCelebration() {
    if (qEnvironmentVariableIsEmpty("ARQAM_PRINT_CAPTURE")) {
        QSKIP("needs the private print services of tests/with-services");
    }
    QTemporaryDir folder;
    MovingGame game(69);
    QVERIFY(game.ready());
    const QStringList before = capturedJobs();
    game.answerByHand(true);
    QTest::qWait(200);
    ui::Celebration* celebration = game.motion().celebration();
    QVERIFY(celebration != nullptr && celebration->running());
    const QString still = folder.filePath("still.pdf");
    {
        QFile file(still);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(platform::WindowPrinter::pdf(game.form().printedPage()));
    }

    game.press(kPrintButton);

    // Taken at once, the balloons still rising.
    QCOMPARE(game.form().findChildren<platform::PrintJob*>().size(), qsizetype(1));
    QVERIFY(celebration->running());
    QStringList jobs;
    QTRY_VERIFY_WITH_TIMEOUT((jobs = capturedJobs()).size() == before.size() + 1, kPrintedMs);
    for (const QString& old : before) {
        jobs.removeOne(old);
    }
    const QImage printed =
        rasterOf(QDir(qEnvironmentVariable("ARQAM_PRINT_CAPTURE")).filePath(jobs.first()),
                 folder.path(), "printed");
    const QImage expected = rasterOf(still, folder.path(), "still");
    QVERIFY(!printed.isNull());
    QCOMPARE(printed.size(), expected.size());
    const QRect board = boardOnPage(printed.size(), game.form().size());
    QCOMPARE(printed.copy(board), expected.copy(board));
}

void MotionTest::motionOff() {
    QCOMPARE(ui::CommandLine::read(2, std::array{"arqam", "--no-motion"}.data()).motion, false);
    QCOMPARE(ui::CommandLine::read(1, std::array{"arqam"}.data()).motion, true);
    QVERIFY(ui::Motion::wantedByEnvironment());
    qputenv(ui::Motion::kOffVariable, "1");
    QVERIFY(!ui::Motion::wantedByEnvironment());
    qputenv(ui::Motion::kOffVariable, "0");
    QVERIFY(ui::Motion::wantedByEnvironment());
    qputenv(ui::Motion::kOffVariable, "1");

    // Every change is drawn as the handler leaves it.
    MovingGame game(5);
    qunsetenv(ui::Motion::kOffVariable);
    QVERIFY(game.ready());
    game.answerByHand(true);
    QCOMPARE(game.position(), game::Cell(14));
    QVERIFY(!game.motion().moving());
    QCOMPARE(game.missingPainted(tokenOn(14)), qsizetype(0));
}

QTEST_MAIN(MotionTest)

#include "tst_motion.moc"
