#pragma once

class QCoreApplication;

// Qt's own words (a message box's buttons, a text box's right-click menu)
// in Arabic, from Qt's translations (Debian's qt6-translations-l10n). The
// game speaks only Arabic, so they are Arabic whatever the user's locale:
// an English "OK" beside the Arabic ones would puzzle a child. Without the
// translations installed, Qt's words stay English, but for the few the
// program supplies itself.
namespace ui::QtArabic {

// Loading maps one file, well under a millisecond: it is done before the
// window is made, so no widget needs to be told of a language change.
void install(QCoreApplication& application);

} // namespace ui::QtArabic
