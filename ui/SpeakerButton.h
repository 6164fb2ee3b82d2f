#pragma once

#include <QAbstractButton>
#include <QPixmap>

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

    explicit SpeakerButton(QWidget& window);

    // Where it stands in the window, in pixels at the window's size now: the
    // window may be drawn smaller on a small screen.
    QRect placeIn(const QSize& windowSize) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();

    QPixmap on_;
    QPixmap off_;
};

} // namespace ui::sound
