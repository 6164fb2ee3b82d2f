/*
 * Holds every control of a window built from its layout groups, looked up by name and array index,
 * with the bottom-to-top orders that the painter and click tests walk. Lookups of a missing
 * control, or of one whose kind lacks a property, raise runtime errors instead of returning null.
 * setView records the scale and origin at which the client area is drawn. When the scale changes,
 * setView drops each label's fitted caption so that it is laid out again at the new scale.
 */
#include "ControlStore.h"

#include "FontFaces.h"
#include "PictureLoading.h"
#include "RuntimeError.h"

#include <algorithm>
#include <functional>

namespace platform {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ControlStore::ControlStore(std::span<const std::span<const ControlSpec>> groups,
                           std::span<const ControlRef> windowlessTopToBottom,
                           std::span<const ControlRef> windowedTopToBottom, PictureFiles& files) {
    std::size_t count = 0;
    for (const auto& group : groups) {
        count += group.size();
    }
    // Counting first lets the vector be allocated once for all the controls.
    controls_.reserve(count);
    for (const auto& group : groups) {
        for (const ControlSpec& spec : group) {
            const ControlRef key{spec.name, spec.index};
            // A second control with the same name and index raises SubscriptOutOfRange and is
            // never added.
            if (byRef_.contains(key)) {
                raiseError(ErrorNumber::SubscriptOutOfRange);
            }
            byRef_.emplace(key, controls_.size());
            Control& control = controls_.emplace_back(Control{
                .spec = &spec,
                .caption = fromUtf8(spec.caption),
                .left = static_cast<float>(spec.rect.left),
                .top = static_cast<float>(spec.rect.top),
                .visible = spec.visible,
            });
            if (!spec.picture.empty()) {
                control.picture = files.picture(spec.picture, spec.smallPicture);
            }
            // Only labels keep a font on their Control; their captions are laid out from it when
            // painted.
            if (spec.kind == Kind::Label) {
                control.font = fontFor(spec.font);
            }
        }
    }
    // The layout lists controls top to bottom; walking it backwards stores them bottom to top, the
    // order they are painted in, so a later control covers an earlier one.
    for (auto it = windowlessTopToBottom.rbegin(); it != windowlessTopToBottom.rend(); ++it) {
        paintOrder_.push_back(&find(*it));
    }
    for (auto it = windowedTopToBottom.rbegin(); it != windowedTopToBottom.rend(); ++it) {
        windowedOrder_.push_back(&find(*it));
    }
}

std::size_t ControlStore::RefHash::operator()(ControlRef control) const noexcept {
    // The two hashes are combined by XOR, so a name and an index that are equal always hash alike.
    return std::hash<std::string_view>{}(control.name) ^ std::hash<std::int16_t>{}(control.index);
}

Control& ControlStore::find(ControlRef control) {
    return const_cast<Control&>(std::as_const(*this).find(control));
}

const Control& ControlStore::find(ControlRef control) const {
    const auto found = byRef_.find(control);
    if (found == byRef_.end()) {
        raiseError(ErrorNumber::ControlArrayElementMissing);
    }
    return controls_[found->second];
}

Control& ControlStore::findKind(ControlRef control, std::initializer_list<Kind> kinds) {
    return const_cast<Control&>(std::as_const(*this).findKind(control, kinds));
}

const Control& ControlStore::findKind(ControlRef control, std::initializer_list<Kind> kinds) const {
    const Control& found = find(control);
    // For example, asking findKind for a Label on a button raises PropertyNotSupported.
    if (std::find(kinds.begin(), kinds.end(), found.spec->kind) == kinds.end()) {
        raiseError(ErrorNumber::PropertyNotSupported);
    }
    return found;
}

Control* ControlStore::clickableAt(QPointF at) {
    // Walking the paint order backwards meets the topmost control first, so a click goes to what
    // is drawn on top; hidden controls and shapes never take a click.
    for (auto it = paintOrder_.rbegin(); it != paintOrder_.rend(); ++it) {
        Control& control = **it;
        if (control.visible && control.spec->kind != Kind::Shape &&
            pixelRect(control, scale_).translated(origin_).contains(at)) {
            return &control;
        }
    }
    return nullptr;
}

void ControlStore::setView(qreal scale, QPoint origin) {
    origin_ = origin;
    // Only a change of scale makes the fitted captions stale; a new origin only shifts where they
    // are drawn.
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    for (Control& control : controls_) {
        control.fitted.reset();
    }
}

} // namespace platform
