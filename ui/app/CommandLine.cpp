/*
 * Reads argv before any application object exists, so the help and version work without a display.
 * Qt's own options are first set aside by QtOptions::setAside; the rest goes to a
 * QCommandLineParser built from the options() table. A mistake prints the usage to stderr and ends
 * with the usage code. Help and version print to stdout and end with 0. The other options only
 * fill the returned Request.
 */
#include "CommandLine.h"

#include "QtOptions.h"

#include <QCommandLineParser>

#include <cstdio>

namespace ui::CommandLine {

namespace {

constexpr char kProgramName[] = "arqam";
constexpr char kDescription[] = "Arqam (الارقام): a counting game for children aged 4 to 7.\n"
                                "Count the pictures, type the number, climb the board.";
constexpr char kQtOptionsNote[] =
    "\nQt's standard options, such as -platform, -display and -style, are passed on to Qt.\n";

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Qt names the program in its help only once an application object exists;
// before that it writes a placeholder in its place.
QString helpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    // The help's first line is its usage line, with the placeholder in it. mid() keeps everything
    // from that newline on, so only that line is swapped for one that names the program.
    const qsizetype usage = text.indexOf(QLatin1Char('\n'));
    const QString usageLine =
        QStringLiteral("Usage: %1 [options]").arg(QLatin1String(kProgramName));
    return usageLine + text.mid(usage) + QLatin1String(kQtOptionsNote);
}

} // namespace

const QList<Option>& options() {
    static const QList<Option> table = {
        {{QStringLiteral("h"), QStringLiteral("help")}, "Show this help and end.", Kind::Help},
        {{QStringLiteral("v"), QStringLiteral("version")},
         "Show the program's version and end.",
         Kind::Version},
        {{QStringLiteral("no-motion")},
         "Keep the token and the pictures still: every move shows at once.",
         Kind::NoMotion},
        {{QStringLiteral("fullscreen")},
         "Open filling the screen, the game drawn as large as it allows; F11 switches back.",
         Kind::FullScreen},
    };
    return table;
}

Request read(int argc, const char* const* argv) {
    // Started from the menu the game has no arguments: nothing to read.
    if (argc < 2) {
        return {};
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }

    // Only this copy loses the Qt options: argv stays whole, for the application object to read
    // them later.
    const QtOptions::Split split = QtOptions::setAside(arguments);

    QCommandLineParser parser;
    // As Qt reads its own options: -name is one option, not letters to split.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    for (const Option& option : options()) {
        parser.addOption(QCommandLineOption(option.names, QString::fromUtf8(option.description)));
    }

    QString mistake = split.mistake;
    // A Qt option without its value is reported first; the parser's own errors and stray arguments
    // are checked only when there is none. For example, "arqam foo" parses but gives "Unexpected
    // argument 'foo'."
    if (mistake.isEmpty() && !parser.parse(split.gameArguments)) {
        mistake = parser.errorText();
    } else if (mistake.isEmpty() && !parser.positionalArguments().isEmpty()) {
        mistake =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    }
    if (!mistake.isEmpty()) {
        print(stderr, QStringLiteral("%1: %2\n\n").arg(QLatin1String(kProgramName), mistake) +
                          helpText(parser));
        // The usage exit code, 2.
        return {kUsageExitCode};
    }

    Request request;
    for (const Option& option : options()) {
        // isSet accepts any of an option's names; the last one is the long name, "help" for {"h",
        // "help"}. Options are checked in table order, so with both --version and --help the help
        // is printed, because it comes first.
        if (!parser.isSet(option.names.last())) {
            continue;
        }
        switch (option.kind) {
        case Kind::Help:
            print(stdout, helpText(parser));
            return {0};
        case Kind::Version:
            print(stdout, QStringLiteral("%1 %2\n").arg(QLatin1String(kProgramName),
                                                        QLatin1String(ARQAM_VERSION)));
            return {0};
        case Kind::NoMotion:
            // These two only set a field and go on, so they combine with each other.
            request.motion = false;
            break;
        case Kind::FullScreen:
            request.fullScreen = true;
            break;
        }
    }
    return request;
}

} // namespace ui::CommandLine
