// The window as a screen reader or a switch sees it through Qt's
// accessibility interfaces: every control a child or a helping adult reaches
// or reads, named in Arabic with its role; hidden controls absent; the
// count of pictures never told; changes told; keys pressed by their action.
#include "GameFixture.h"
#include "game/Controls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

using namespace game::controls;

// What Qt was told, by event type and the name of the control concerned.
struct Told {
    QAccessible::Event type;
    QString name;
};
// Global because installUpdateHandler takes a plain function with no captures; record appends to
// it, init clears it, and wasTold reads it.
std::vector<Told> told;

// Keeps each event's type and the control's name at the moment it was told, so later renames
// cannot change what was logged; an event with no interface is stored with an empty name.
void record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    told.push_back({event->type(), iface != nullptr ? iface->text(QAccessible::Name) : QString()});
}

// True only if one logged event matches both the type and the exact full name, e.g. NameChanged
// with kQuestions + " 1".
bool wasTold(QAccessible::Event type, const QString& name) {
    return std::any_of(told.begin(), told.end(),
                       [&](const Told& t) { return t.type == type && t.name == name; });
}

// Board name prefix; the token's cell follows after one space, so on cell 12 the full name is
// kBoard + " 12".
const QString kBoard = QStringLiteral("لوحة اللعب، الخانة");
// Like kCorrect, the label's value follows after a space, so "عدد الأسئلة 1" after one answer.
const QString kQuestions = QStringLiteral("عدد الأسئلة");
const QString kCorrect = QStringLiteral("الإجابات الصحيحة");

} // namespace

// Each test function gets a new GameFixture from init, so no state carries over between tests.
class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void namesAndRoles_data();
    void namesAndRoles();
    void everyChildNamedInArabic();
    void hiddenControlsAbsent();
    void countNeverTold();
    void boardNamesTokensCell_data();
    void boardNamesTokensCell();
    void changesTold();
    void padKeyPressedByAction();
    void childAtFindsPaintedKey();

private:
    QAccessibleInterface* window() {
        return QAccessible::queryAccessibleInterface(&game_->window().form());
    }
    // Children in index order, so a child's place in this list must equal indexOfChild;
    // namesAndRoles checks exactly that.
    QList<QAccessibleInterface*> children() {
        QList<QAccessibleInterface*> list;
        QAccessibleInterface* w = window();
        for (int i = 0; i < w->childCount(); ++i) {
            list << w->child(i);
        }
        return list;
    }
    // Returns the first child whose name matches exactly, or null; hidden controls are expected to
    // give null.
    QAccessibleInterface* named(const QString& name) {
        for (QAccessibleInterface* child : children()) {
            if (child->text(QAccessible::Name) == name) {
                return child;
            }
        }
        return nullptr;
    }
    // A child with no QObject behind it is something the form draws and describes itself rather
    // than a widget of its own.
    qsizetype paintedCount() {
        const QList<QAccessibleInterface*> all = children();
        return std::count_if(all.begin(), all.end(), [](QAccessibleInterface* child) {
            return child->object() == nullptr;
        });
    }
    // For children whose name ends in a changing number, such as the board and the score values.
    QAccessibleInterface* startingWith(const QString& words) {
        for (QAccessibleInterface* child : children()) {
            if (child->text(QAccessible::Name).startsWith(words)) {
                return child;
            }
        }
        return nullptr;
    }

    std::unique_ptr<GameFixture> game_;
};

void AccessibilityTest::initTestCase() {
    // The bridge to the accessibility bus comes up once the bus answers.
    QTRY_VERIFY(QAccessible::isActive());
    // Installed once for the whole run; only told is reset between test functions.
    QAccessible::installUpdateHandler(record);
}

void AccessibilityTest::init() {
    // The old window is destroyed before the new one is built, so two game windows never exist at
    // once.
    game_.reset();
    game_ = std::make_unique<GameFixture>();
    // Cleared after the new fixture is made, so events from building the window are dropped and
    // each test sees only its own.
    told.clear();
}

void AccessibilityTest::namesAndRoles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    // The row's tag and its expected name are the same UTF-8 text.
    const auto row = [](const char* name, QAccessible::Role role) {
        QTest::newRow(name) << QString::fromUtf8(name) << role;
    };
    row("الاسم", QAccessible::EditableText);
    row("اكتب العدد", QAccessible::EditableText);
    row("موافق", QAccessible::Button);
    row("خروج", QAccessible::Button);
    row("كيف تلعب", QAccessible::Button);
    row("الرقم 1", QAccessible::Button);
    row("الرقم 10", QAccessible::Button);
    row("الخلفية 1", QAccessible::Button);
    row("الخلفية 9", QAccessible::Button);
    row("التعرف على الارقام", QAccessible::StaticText);
    row("عدد الأسئلة 0", QAccessible::StaticText);
    row("الإجابات الصحيحة 0", QAccessible::StaticText);
    row("النسبة المئوية 0%", QAccessible::StaticText);
    row("صور للعدّ", QAccessible::Graphic);
    row("لوحة اللعب، الخانة 1", QAccessible::Graphic);
}

void AccessibilityTest::namesAndRoles() {
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QCOMPARE(window()->role(), QAccessible::Window);
    QCOMPARE(window()->text(QAccessible::Name), QStringLiteral("الارقام"));
    QAccessibleInterface* child = named(name);
    QVERIFY2(child != nullptr, qPrintable(name));
    QCOMPARE(child->role(), role);
    // The child must hang directly under the window, and the window's index for it must agree with
    // the order childCount and child give.
    QCOMPARE(child->parent(), window());
    QCOMPARE(window()->indexOfChild(child), children().indexOf(child));
    QVERIFY(!child->state().invisible);
    // Whatever presses has a press action, and nothing else has one.
    const bool presses = role == QAccessible::Button;
    QAccessibleActionInterface* actions = child->actionInterface();
    QCOMPARE(actions != nullptr &&
                 actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
             presses);
}

void AccessibilityTest::everyChildNamedInArabic() {
    const QList<QAccessibleInterface*> all = children();
    // Painted at start: 10 keys, 9 thumbnails, 3 score values, the panel
    // title, the picture frame, the board and 2 credits.
    QCOMPARE(paintedCount(), 27);
    // Every child, painted or widget, needs at least one Arabic-script character; "الرقم 1" passes
    // because of its letters, not its digit.
    for (QAccessibleInterface* child : all) {
        const QString name = child->text(QAccessible::Name);
        QVERIFY2(std::any_of(name.begin(), name.end(),
                             [](QChar c) { return c.script() == QChar::Script_Arabic; }),
                 qPrintable(name));
    }
}

void AccessibilityTest::hiddenControlsAbsent() {
    const QString print = QStringLiteral("طباعة");
    const QString newGame = QStringLiteral("جديد");
    QCOMPARE(named(print), nullptr);
    QCOMPARE(named(newGame), nullptr);
    QCOMPARE(named(QStringLiteral("ابدأ")), nullptr);
    QCOMPARE(paintedCount(), 27);

    game_->forms().click(kHowToPlayButton);
    // The help text's name is its caption with runs of whitespace collapsed, so the lookup must
    // use simplified().
    QAccessibleInterface* help = named(game_->caption(kHelpText).simplified());
    QVERIFY(help != nullptr);
    QCOMPARE(help->role(), QAccessible::StaticText);
    QVERIFY(wasTold(QAccessible::ObjectShow, help->text(QAccessible::Name)));
    // A second click on the same button hides the help again.
    game_->forms().click(kHowToPlayButton);
    QCOMPARE(named(game_->caption(kHelpText).simplified()), nullptr);

    // The last cell: Print and New appear.
    game_->placeOn(69);
    // From cell 69, one correct answer lands on 70, the last cell, which is when Print and New
    // show.
    game_->answerCorrectly();
    QVERIFY(named(print) != nullptr);
    QVERIFY(named(newGame) != nullptr);
}

void AccessibilityTest::countNeverTold() {
    // What a reader hears is the same whatever the number of pictures.
    const auto heard = [this] {
        QStringList names;
        for (QAccessibleInterface* child : children()) {
            // Role number and name per child in child order, so any change in a role, a name or
            // the number of children changes the list.
            names << QString::number(child->role()) + child->text(QAccessible::Name);
        }
        return names;
    };
    const QStringList atFive = heard();
    QCOMPARE(game_->expected(), QStringLiteral("5"));
    // Start is clicked until the expected count differs from 5, giving up after 100 tries; the
    // pictures then differ in number while the reader's view must not.
    for (int tries = 0; game_->expected() == QStringLiteral("5"); ++tries) {
        QVERIFY(tries < 100);
        game_->forms().click(kStartButton);
        QTest::qWait(100); // the counters move with the timers
    }
    QCOMPARE(heard(), atFive);
}

void AccessibilityTest::boardNamesTokensCell_data() {
    QTest::addColumn<int>("cell");
    QTest::newRow("first") << 1;
    QTest::newRow("second row, left to right") << 12;
    QTest::newRow("odd row end") << 40;
    QTest::newRow("last") << 70;
}

void AccessibilityTest::boardNamesTokensCell() {
    QFETCH(int, cell);
    // Found by prefix before the token moves, since the full name changes with the cell.
    QAccessibleInterface* board = startingWith(kBoard);
    QVERIFY(board != nullptr);
    game_->placeOn(static_cast<game::Cell>(cell));
    QCOMPARE(board->text(QAccessible::Name), kBoard + u' ' + QString::number(cell));
}

void AccessibilityTest::changesTold() {
    QAccessibleInterface* board = startingWith(kBoard);
    QVERIFY(board != nullptr);
    QVERIFY(startingWith(kCorrect) != nullptr);

    // The question count is told, but the correct count, still 0, is not re-announced.
    game_->answerWrongly(); // on cell 1 the token stays
    QVERIFY(wasTold(QAccessible::NameChanged, kQuestions + QStringLiteral(" 1")));
    QVERIFY(!wasTold(QAccessible::NameChanged, kCorrect + QStringLiteral(" 0")));
    QCoreApplication::processEvents();
    // With no move there must be no board event at all, even after pending events run.
    QVERIFY(std::none_of(told.begin(), told.end(),
                         [](const Told& t) { return t.name.startsWith(kBoard); }));

    game_->answerCorrectly();
    QVERIFY(wasTold(QAccessible::NameChanged, kCorrect + QStringLiteral(" 1")));
    // The token's new cell is told once it comes to rest, once.
    QTRY_VERIFY(
        wasTold(QAccessible::NameChanged, kBoard + u' ' + QString::number(game_->position())));
    // Exactly one board event for the move: intermediate cells during the animation are not told.
    QCOMPARE(std::count_if(told.begin(), told.end(),
                           [](const Told& t) { return t.name.startsWith(kBoard); }),
             1);
}

void AccessibilityTest::padKeyPressedByAction() {
    QAccessibleInterface* key = named(QStringLiteral("الرقم 7"));
    QVERIFY(key != nullptr);
    key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The click runs as a mouse click's does, once the reader's call is over.
    QCOMPARE(game_->forms().text(kAnswerBox), QString());
    QTRY_COMPARE(game_->forms().text(kAnswerBox), QStringLiteral("7"));
    // Pressing a key also moves keyboard focus to the answer box.
    QVERIFY(game_->forms().hasFocus(kAnswerBox));

    QAccessibleInterface* ok = named(QStringLiteral("موافق"));
    QVERIFY(ok != nullptr);
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Pressing OK with 7 in the box counts one question, whether or not 7 was right.
    QTRY_COMPARE(game_->caption(kQuestionsAsked), QStringLiteral("1"));
}

void AccessibilityTest::childAtFindsPaintedKey() {
    QAccessibleInterface* key = named(QStringLiteral("الرقم 6"));
    QVERIFY(key != nullptr);
    // rect is in global screen coordinates, hence mapToGlobal in the check below.
    const QRect place = key->rect();
    // Key 6 is 600 twips square at (13020, 6960): 40 pixels at (868, 464).
    QCOMPARE(place, QRect(game_->window().form().mapToGlobal(QPoint(868, 464)), QSize(40, 40)));
    // childAt at the key's centre must return the painted key itself, not the window or a widget
    // beneath.
    QCOMPARE(window()->childAt(place.center().x(), place.center().y()), key);
    // The answer box lies above the painted prompt and frame.
    QAccessibleInterface* box = named(QStringLiteral("اكتب العدد"));
    // Where a widget and painted items overlap, childAt must give the widget.
    QCOMPARE(window()->childAt(box->rect().center().x(), box->rect().center().y()), box);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
