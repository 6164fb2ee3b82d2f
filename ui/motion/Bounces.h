#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>

#include <cstdint>
#include <vector>

class QTimer;

namespace platform {
class FormWindow;
}

namespace ui {

// The question area's small springy moves: a new question's pictures drop
// in with a bounce, a counted picture jumps, the answer box shakes its head
// at a wrong answer. Drawing only, and each over in well under a second.
class Bounces : public QObject {
    Q_OBJECT

public:
    explicit Bounces(platform::FormWindow& form, QObject* parent = nullptr);

    void popIn();
    void jump(std::int16_t picture);
    void shake();
    // Everything back in place at once.
    void finish();
    bool moving() const { return !moves_.empty() || shaking_; }

private:
    struct PictureMove {
        std::int16_t picture;
        bool popping; // else jumping
        int startMs;
    };

    void start();
    void tick();
    void endShake();

    platform::FormWindow& form_;
    QTimer* timer_ = nullptr; // made for the first move
    QElapsedTimer clock_;
    std::vector<PictureMove> moves_;
    bool shaking_ = false;
    int shakeStartMs_ = 0;
    QPoint boxHome_; // the answer box's place while it shakes
};

} // namespace ui
