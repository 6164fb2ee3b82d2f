#pragma once

#include "ControlSpec.h"

#include <QColor>
#include <Qt>

#include <optional>

namespace platform {

// How the layout's colours and alignments read in Qt's terms.

inline QColor colorOf(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

inline std::optional<QColor> colorOf(const std::optional<Rgb>& rgb) {
    return rgb ? std::optional(colorOf(*rgb)) : std::nullopt;
}

// Right and left stay where they are in a right-to-left window.
inline Qt::Alignment horizontalAlignment(Align align) {
    switch (align) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

} // namespace platform
