// Qt's own words read Arabic in the game's window whatever the user's
// locale: the message box's button and the text boxes' right-click menus.
#include "GameFixture.h"
#include "game/Controls.h"
#include "ui/app/QtArabic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// True when any one character is in Arabic script, so a text mixing Arabic words with Latin
// letters or punctuation passes; an empty text is false.
bool isArabic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

} // namespace

class QtArabicTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void messageBoxButton();
    void textBoxMenu_data();
    void textBoxMenu();
};

// The English default is set before install so that any Arabic seen later comes from the installed
// translations and not from the locale.
void QtArabicTest::initTestCase() {
    // A user whose desktop speaks English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ui::QtArabic::install(*QCoreApplication::instance());
}

void QtArabicTest::messageBoxButton() {
    GameFixture game;
    QStringList buttons;
    // The zero-delay shot fires while the box is up, records each button's text and accepts the
    // box so that the showMessage call below can return.
    QTimer::singleShot(0, [&buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        box->accept();
    });
    game.forms().showMessage(QStringLiteral("رسالة"));
    QCOMPARE(buttons.size(), 1);
    QVERIFY2(isArabic(buttons.front()), qPrintable(buttons.front()));
}

void QtArabicTest::textBoxMenu_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("answer box") << QString::fromUtf8(game::controls::kAnswerBox.name);
    QTest::newRow("name box") << QString::fromUtf8(game::controls::kNameBox.name);
}

void QtArabicTest::textBoxMenu() {
    QFETCH(QString, box);
    GameFixture game;
    const std::string name = box.toStdString();
    // Each box is found by its control name; the std::string lives to the end of the test so the
    // name stays valid for the lookup.
    auto* edit = qobject_cast<QLineEdit*>(game.window().form().widget({name}));
    QVERIFY(edit != nullptr);
    // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it when
    // the test ends.
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    int entries = 0;
    for (const QAction* action : menu->actions()) {
        // Separators carry no text and are skipped; the count checked below makes sure at least
        // one real entry was looked at.
        if (!action->isSeparator()) {
            ++entries;
            QVERIFY2(isArabic(action->text()), qPrintable(action->text()));
        }
    }
    QVERIFY(entries > 0);
    // The menu must also lay out right to left, not only read Arabic.
    QCOMPARE(menu->layoutDirection(), Qt::RightToLeft);
}

QTEST_MAIN(QtArabicTest)
#include "tst_qt_arabic.moc"
