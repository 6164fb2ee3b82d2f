#pragma once

namespace platform {
class Forms;
}

// Small handlers that make the window easier for a young child, none of
// which touches the game's state: the number pad, select-all on click, the
// help toggle, the background chooser, and digits typed on a button sent
// to the answer box.
namespace ui::InputAids {

void wire(platform::Forms& forms);

} // namespace ui::InputAids
