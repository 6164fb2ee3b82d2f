/*
 * Sets the window's starting full-screen state from the request or the kept setting, then flips it
 * on each F11 and stores every new choice for the next run.
 */
#include "FullScreenChoice.h"

#include "StoredSettings.h"
#include "platform/FormWindow.h"

#include <QShortcut>

namespace ui {

FullScreenChoice::FullScreenChoice(platform::FormWindow& window, StoredSettings& settings,
                                   bool asked)
    : QObject(&window) {
    window.setFullScreen(asked || settings.values().fullScreen);
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F11), &window);
    // The toggle reads the window's present state each time, so it flips correctly even if
    // something else changed it.
    connect(shortcut, &QShortcut::activated, this, [&window, &settings] {
        const bool fullScreen = !window.isFullScreen();
        window.setFullScreen(fullScreen);
        settings.setFullScreen(fullScreen);
    });
}

} // namespace ui
