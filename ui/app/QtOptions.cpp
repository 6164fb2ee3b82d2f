#include "QtOptions.h"

#include <array>
#include <string_view>

namespace ui::QtOptions {

namespace {

enum class Value {
    None,       // a switch
    Next,       // the next argument, or after "=" where Qt reads that too
    NextOnly,   // only the next argument
    EqualsOnly, // only after "="
};

struct QtOption {
    std::string_view name;
    Value value;
};

// QGuiApplication's, the X11 platform's and QApplication's, as their
// documentation lists them.
constexpr std::array kQtOptions{
    QtOption{"platform", Value::NextOnly},
    QtOption{"platformpluginpath", Value::NextOnly},
    QtOption{"platformtheme", Value::NextOnly},
    QtOption{"plugin", Value::NextOnly},
    QtOption{"qwindowgeometry", Value::NextOnly},
    QtOption{"qwindowtitle", Value::NextOnly},
    QtOption{"qwindowicon", Value::NextOnly},
    QtOption{"session", Value::NextOnly},
    QtOption{"display", Value::NextOnly},
    QtOption{"geometry", Value::NextOnly},
    QtOption{"style", Value::Next},
    QtOption{"stylesheet", Value::Next},
    QtOption{"qmljsdebugger", Value::EqualsOnly},
    QtOption{"dialogs", Value::EqualsOnly},
    QtOption{"reverse", Value::None},
    QtOption{"widgetcount", Value::None},
};

// The option's name without its dashes and value, or empty when the
// argument is no option.
QStringView nameOf(QStringView argument) {
    if (!argument.startsWith(u'-')) {
        return {};
    }
    argument = argument.mid(argument.startsWith(u"--") ? 2 : 1);
    const qsizetype equals = argument.indexOf(u'=');
    return equals < 0 ? argument : argument.left(equals);
}

const QtOption* find(QStringView name) {
    for (const QtOption& option : kQtOptions) {
        if (name == QLatin1String(option.name.data(), qsizetype(option.name.size()))) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

Split setAside(const QStringList& arguments) {
    Split split;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QtOption* option = i == 0 ? nullptr : find(nameOf(argument));
        const bool withEquals = argument.contains(u'=');
        const bool understood =
            option != nullptr &&
            (withEquals ? option->value == Value::Next || option->value == Value::EqualsOnly
                        : option->value != Value::EqualsOnly);
        if (!understood) {
            split.gameArguments.append(argument);
            continue;
        }
        if (withEquals || option->value == Value::None) {
            continue;
        }
        // Qt takes whatever follows as the value, as it does here.
        if (++i == arguments.size()) {
            split.mistake = QStringLiteral("Option '%1' needs a value.").arg(argument);
            return split;
        }
    }
    return split;
}

} // namespace ui::QtOptions
