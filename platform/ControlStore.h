#pragma once

#include "Control.h"
#include "ControlSpec.h"

#include <QPoint>

#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class PictureFiles;

// The controls of one window, found by layout name and array index, with
// the order in which the windowless ones are painted and the windowed ones
// stack. Records never move once the store is filled: handlers and widgets
// may hold on to them.
class ControlStore {
public:
    // Makes a record for every control of the layout, with its picture.
    ControlStore(std::span<const std::span<const ControlSpec>> groups,
                 std::span<const ControlRef> windowlessTopToBottom,
                 std::span<const ControlRef> windowedTopToBottom, PictureFiles& files);

    ControlStore(const ControlStore&) = delete;
    ControlStore& operator=(const ControlStore&) = delete;

    Control& find(ControlRef control);
    const Control& find(ControlRef control) const;
    // The control, which must be of one of the kinds given.
    Control& findKind(ControlRef control, std::initializer_list<Kind> kinds);
    const Control& findKind(ControlRef control, std::initializer_list<Kind> kinds) const;

    std::vector<Control>& all() { return controls_; }
    const std::vector<Control>& all() const { return controls_; }
    // Windowless controls, bottom first.
    const std::vector<Control*>& paintOrder() const { return paintOrder_; }
    // Windowed controls, bottom first.
    const std::vector<Control*>& windowedOrder() const { return windowedOrder_; }

    // The topmost visible label or image box at a point of the window;
    // shapes let clicks through. Null where there is none.
    Control* clickableAt(QPointF at);

    // The share of its full size at which the client area is drawn on the
    // screen.
    qreal scale() const { return scale_; }
    // Where the client area's top-left corner stands in the window: away
    // from its corner only when the window is larger than the client area.
    QPoint origin() const { return origin_; }
    // Labels lay out their captions afresh at a new scale.
    void setView(qreal scale, QPoint origin);

private:
    // Handlers look controls up by name many times an answer: hashed, not
    // compared letter by letter down a tree.
    struct RefHash {
        std::size_t operator()(ControlRef control) const noexcept;
    };
    struct RefEqual {
        bool operator()(ControlRef a, ControlRef b) const noexcept {
            return a.index == b.index && a.name == b.name;
        }
    };

    std::vector<Control> controls_;
    std::unordered_map<ControlRef, std::size_t, RefHash, RefEqual> byRef_;
    std::vector<Control*> paintOrder_;
    std::vector<Control*> windowedOrder_;
    qreal scale_ = kFullSize;
    QPoint origin_;
};

} // namespace platform
