#include "InputAids.h"

#include "game/Controls.h"
#include "platform/Forms.h"

namespace ui::InputAids {

namespace {

using namespace game::controls;
using platform::Forms;

constexpr const char* kNumberPad = "Label3";
constexpr const char* kThumbnails = "Image4";

} // namespace

void wire(Forms& forms) {
    // A key's number replaces whatever the answer box held; the child still
    // presses OK to answer.
    forms.onClick(kNumberPad, [&forms](std::int16_t index) {
        forms.setText(kAnswerBox, forms.caption({kNumberPad, index}));
    });
    // A click selects the box's whole text, so the next key replaces it.
    forms.onClick(kAnswerBox.name, [&forms](auto) { forms.selectAll(kAnswerBox); });
    forms.onClick(kNameBox.name, [&forms](auto) { forms.selectAll(kNameBox); });
    forms.onClick(kHowToPlayButton.name,
                  [&forms](auto) { forms.setVisible(kHelpText, !forms.isVisible(kHelpText)); });
    forms.onClick(kThumbnails, [&forms](std::int16_t index) {
        forms.setWindowPicture(forms.picture({kThumbnails, index}));
    });
}

} // namespace ui::InputAids
