// The fonts the program sees once it has narrowed them to its own faces:
// those faces and nothing else, each script drawn by the face meant for it,
// and a configuration chosen through FONTCONFIG_FILE left alone.
#include "platform/FontConfiguration.h"
#include "platform/FontFaces.h"
#include "ui/layout/GameFaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

namespace {

QString name(std::string_view face) {
    return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
}

QStringList gameFaces() {
    QStringList faces{name(ui::kLatinFace)};
    for (const std::string_view face : ui::kFallbackFaces) {
        faces << name(face);
    }
    return faces;
}

// A family is one of the game's when it is one of its faces, a style family
// of one (the machine may file "DejaVu Sans Condensed" under "DejaVu Sans"),
// or a generic name that resolves to one.
bool isGameFace(const QString& family) {
    const QStringList faces = gameFaces();
    const QString resolved = QFontInfo(QFont(family)).family();
    return std::any_of(faces.cbegin(), faces.cend(), [&](const QString& face) {
        return family.startsWith(face) || resolved == face;
    });
}

QStringList facesDrawing(const QString& text) {
    QTextLayout layout(text, platform::fontFor({"Arial", 14, true}));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        faces << run.rawFont().familyName();
    }
    return faces;
}

bool chosenByEnvironment() {
    return qEnvironmentVariableIsSet("FONTCONFIG_FILE");
}

} // namespace

// Each script's face, whoever chose the fonts.
class TestFonts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachScriptHasItsFace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("face");
        QTest::newRow("digits") << QStringLiteral("42 / 7") << name(ui::kLatinFace);
        QTest::newRow("latin name") << QStringLiteral("Sara") << name(ui::kLatinFace);
        QTest::newRow("arabic") << QStringLiteral("أحسنت") << name(ui::kFallbackFaces[0]);
        QTest::newRow("persian") << QStringLiteral("پژمان") << name(ui::kFallbackFaces[0]);
        QTest::newRow("cyrillic") << QStringLiteral("Маша") << name(ui::kLatinFace);
        QTest::newRow("armenian") << QStringLiteral("Աննա") << name(ui::kFallbackFaces[2]);
    }
    void eachScriptHasItsFace() {
        QFETCH(QString, text);
        QFETCH(QString, face);
        const QStringList faces = facesDrawing(text);
        QVERIFY(!faces.isEmpty());
        for (const QString& drawnBy : faces) {
            QCOMPARE(drawnBy, face);
        }
    }
};

// The program's own choice: its faces and nothing else.
class TestGameFaces : public TestFonts {
    Q_OBJECT

private Q_SLOTS:
    void onlyTheGameFacesAreSeen() {
        const QStringList families = QFontDatabase::families();
        for (const QString& face : gameFaces()) {
            QVERIFY2(families.contains(face), qPrintable(face));
        }
        for (const QString& family : families) {
            QVERIFY2(isGameFace(family), qPrintable(family));
        }
    }
};

// FONTCONFIG_FILE set: the fonts it names stay in sight.
class TestChosenFonts : public TestFonts {
    Q_OBJECT

private Q_SLOTS:
    void aChosenConfigurationIsLeftAlone() {
        const QStringList families = QFontDatabase::families();
        QVERIFY(std::any_of(families.cbegin(), families.cend(),
                            [](const QString& family) { return !isGameFace(family); }));
    }
};

int main(int argc, char* argv[]) {
    // As the program does, before the first font is asked for.
    platform::narrowFontsTo(ui::kGameFaces);
    platform::drawWithFaces(ui::kGameFaces);
    QApplication app(argc, argv);
    if (chosenByEnvironment()) {
        TestChosenFonts test;
        return QTest::qExec(&test, argc, argv);
    }
    TestGameFaces test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fonts.moc"
