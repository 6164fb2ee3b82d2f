#pragma once

#include "ui/PlayStory.h"

#include <QList>
#include <QObject>
#include <QPointF>

#include <vector>

class QVariantAnimation;

namespace platform {
class FormWindow;
}

namespace ui {

// The drawn token travelling to where an answer has already put it: a step
// glides from cell to cell, a hop jumps over the cell it skips, a climb and
// a slide follow the very places the path stepped through. Only the drawing
// moves; the token's place is the game's and changed at once.
class TokenMotion : public QObject {
    Q_OBJECT

public:
    explicit TokenMotion(platform::FormWindow& form, QObject* parent = nullptr);

    // Starts showing the answer's move, after finishing any still going.
    void show(const AnswerStory& story);
    // Puts the drawn token where the token is, at once.
    void finish();
    bool moving() const { return !legs_.empty(); }

    // One stretch of a move, in twips of the token's top-left corner.
    struct Leg {
        enum class Shape { Glide, Hop };
        Shape shape;
        QList<QPointF> places; // a glide passes them all; a hop goes first to last
        int ms;
        qreal lift = 0; // how high a hop rises above its straight line
    };
    // How a move is shown, leg after leg; none when the token stayed.
    static std::vector<Leg> legsOf(const AnswerStory& story);
    // The longest any move takes.
    static int longestMs();

private:
    void showAt(int elapsedMs);

    platform::FormWindow& form_;
    std::vector<Leg> legs_;
    QPointF end_;                            // where the token stands
    QVariantAnimation* animation_ = nullptr; // made for the first move
};

} // namespace ui
