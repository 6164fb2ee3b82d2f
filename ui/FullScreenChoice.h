#pragma once

#include <QObject>

namespace platform {
class FormWindow;
}

namespace ui {

class StoredSettings;

// F11 fills the screen with the window and gives the window its own size
// back; the choice is kept for the next run. Escape, which a child presses
// by chance, changes nothing.
class FullScreenChoice : public QObject {
    Q_OBJECT

public:
    // Before the window is loaded: it opens full screen when asked to now
    // or when that was the last choice kept.
    FullScreenChoice(platform::FormWindow& window, StoredSettings& settings, bool asked);
};

} // namespace ui
