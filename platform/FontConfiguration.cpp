#include "FontConfiguration.h"

#if __has_include(<fontconfig/fontconfig.h>)

#include <QByteArray>
#include <QtGlobal>

#include <fnmatch.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// The system's rendering rules that are readable files, by name. A plain
// match of the names: a wildcard through QDir would bring a regular
// expression engine into memory, and compile it, before the first frame.
std::vector<std::string> renderingRules() {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kSystemRules, error)) {
        const std::string name = entry.path().filename().string();
        const auto matches = [&](const char* pattern) {
            return fnmatch(pattern, name.c_str(), 0) == 0;
        };
        if (std::ranges::any_of(kRenderingRules, matches) && entry.is_regular_file(error) &&
            access(entry.path().c_str(), R_OK) == 0) {
            found.push_back(entry.path().string());
        }
    }
    std::ranges::sort(found);
    return found;
}

QByteArray configuration(const Faces& faces) {
    QByteArray xml = "<?xml version=\"1.0\"?><fontconfig>";
    xml += QByteArray("<dir>") + kFontDirectory + "</dir>";
    xml += QByteArray("<dir prefix=\"xdg\">fonts</dir>");
    xml += QByteArray("<cachedir>") + kSystemCache + "</cachedir>";
    xml += "<cachedir prefix=\"xdg\">fontconfig</cachedir>";
    for (const std::string& rule : renderingRules()) {
        xml += "<include ignore_missing=\"yes\">" +
               QString::fromStdString(rule).toHtmlEscaped().toUtf8() + "</include>";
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
