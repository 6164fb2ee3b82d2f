#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace platform {
class FormWindow;
}

namespace ui::sound {

// The sound toggle: a small picture button in the free space between Exit
// and the background thumbnails, checked while the sound is on. It is no
// control of the game's layout, so no page shows it. It never takes the
// keyboard focus, which stays where the game puts it; Ctrl+M does the same
// as a click.
class SpeakerButton : public QAbstractButton {
    Q_OBJECT

public:
    // The Arabic names assistive technology reads: the control, and its
    // state.
    static const QString kName;
    static const QString kOnState;
    static const QString kOffState;

    explicit SpeakerButton(platform::FormWindow& window);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where it stands in the window's client area as drawn now: smaller on
    // a small screen, larger and centred on a large one.
    void place();
    void showState();
    // The picture of the state shown, from its large copy once the button
    // has more device pixels than the picture's own file.
    const QPixmap& picture();

    platform::FormWindow& window_;

    QPixmap on_;
    QPixmap off_;
    // Read when first drawn larger than on_ and off_.
    QPixmap largeOn_;
    QPixmap largeOff_;
};

} // namespace ui::sound
