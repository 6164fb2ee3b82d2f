/*
 * Makes Qt's own words Arabic with two translators. One is Qt's qtbase Arabic file, installed only
 * when it loads. The other answers from a small table of words that file lacks. Qt asks the
 * translator installed last first, so the file is asked first and the table only when the file has
 * no answer.
 */
#include "QtArabic.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>

namespace ui::QtArabic {

namespace {

struct Word {
    const char* context;
    const char* english;
    const char* arabic; // UTF-8
};

// Words Qt's Arabic translation lacks. A screen reader says an
// announcement's role before its sentence, and would say it in English.
constexpr std::array kMissingWords{
    Word{"QSpiAccessibleBridge", "notification", "إشعار"},
};

class MissingWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        for (const Word& word : kMissingWords) {
            if (qstrcmp(context, word.context) == 0 && qstrcmp(sourceText, word.english) == 0) {
                return QString::fromUtf8(word.arabic);
            }
        }
        // An empty answer lets Qt go on to the English source text.
        return {};
    }
    // The base class would report itself empty, since no file was loaded into it; this one answers
    // from its table instead.
    bool isEmpty() const override { return false; }
};

} // namespace

void install(QCoreApplication& application) {
    // Parented to the application, which then owns it.
    QCoreApplication::installTranslator(new MissingWords(&application));
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Arabic), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        // Loading fails when the translations are not installed: the translator is freed, and Qt's
        // words stay English.
        delete translator;
    }
}

} // namespace ui::QtArabic
