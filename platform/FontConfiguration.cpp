#include "FontConfiguration.h"

#if __has_include(<fontconfig/fontconfig.h>)

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <array>
#include <string_view>

namespace platform {

namespace {

// Where the system keeps the rules it has enabled, and the name patterns of
// those that choose how glyphs are drawn rather than which font is used:
// hinting, antialiasing, sub-pixel order and the LCD filter (the 10- and
// 11- rules, which the desktop's font settings switch), the user's own
// configuration, and synthetic bold and oblique.
constexpr char kSystemRules[] = "/etc/fonts/conf.d";
constexpr std::array kRenderingRules{"10-*.conf", "11-*.conf", "50-user.conf", "90-synthetic.conf"};

constexpr char kFontDirectory[] = "/usr/share/fonts";
constexpr char kSystemCache[] = "/var/cache/fontconfig";

QByteArray acceptPattern(std::string_view face) {
    return "<pattern><patelt name=\"family\"><string>" +
           QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))
               .toHtmlEscaped()
               .toUtf8() +
           "</string></patelt></pattern>";
}

QByteArray configuration(const Faces& faces) {
    QByteArray xml = "<?xml version=\"1.0\"?><fontconfig>";
    xml += QByteArray("<dir>") + kFontDirectory + "</dir>";
    xml += QByteArray("<dir prefix=\"xdg\">fonts</dir>");
    xml += QByteArray("<cachedir>") + kSystemCache + "</cachedir>";
    xml += "<cachedir prefix=\"xdg\">fontconfig</cachedir>";
    const QDir rules(QString::fromLatin1(kSystemRules));
    QStringList names;
    for (const char* pattern : kRenderingRules) {
        names << QString::fromLatin1(pattern);
    }
    for (const QString& rule : rules.entryList(names, QDir::Files | QDir::Readable, QDir::Name)) {
        xml += "<include ignore_missing=\"yes\">" +
               rules.absoluteFilePath(rule).toHtmlEscaped().toUtf8() + "</include>";
    }
    xml += "<selectfont><acceptfont>" + acceptPattern(faces.latin);
    for (const std::string_view face : faces.fallbacks) {
        xml += acceptPattern(face);
    }
    xml += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
    return xml;
}

bool has(FcConfig* config, std::string_view face) {
    const QByteArray family(face.data(), static_cast<qsizetype>(face.size()));
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(config, pattern, objects);
    const bool any = found != nullptr && found->nfont > 0;
    if (found != nullptr) {
        FcFontSetDestroy(found);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return any;
}

bool hasEveryFace(FcConfig* config, const Faces& faces) {
    if (!has(config, faces.latin)) {
        return false;
    }
    for (const std::string_view face : faces.fallbacks) {
        if (!has(config, face)) {
            return false;
        }
    }
    return true;
}

} // namespace

void narrowFontsTo(const Faces& faces) {
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE")) {
        return;
    }
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return;
    }
    const QByteArray xml = configuration(faces);
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.constData()),
                                       FcFalse) &&
        FcConfigBuildFonts(config) && hasEveryFace(config, faces)) {
        // Qt's first font request finds this configuration current and
        // loads no other.
        FcConfigSetCurrent(config);
    }
    FcConfigDestroy(config);
}

} // namespace platform

#else

namespace platform {

void narrowFontsTo(const Faces& /*faces*/) {}

} // namespace platform

#endif
