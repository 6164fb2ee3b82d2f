#pragma once

#include "platform/RuntimeError.h"

#include <QMetaType>

#include <functional>
#include <optional>

Q_DECLARE_METATYPE(platform::ErrorNumber)

// The run-time error a call raises, or none.
inline std::optional<platform::ErrorNumber> errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::RuntimeError& error) {
        return error.number();
    }
    return std::nullopt;
}
