#include "InputAids.h"

#include "game/Controls.h"
#include "platform/Conversions.h"
#include "platform/Forms.h"

namespace ui::InputAids {

namespace {

using namespace game::controls;
using platform::Forms;

} // namespace

void wire(Forms& forms) {
    // A key's number replaces whatever the answer box held; the child still
    // presses OK to answer.
    forms.onClick(numberPadKey.name, [&forms](std::int16_t index) {
        forms.setText(kAnswerBox, forms.caption(numberPadKey(index)));
        // A key is not a button: after a click on one, such as How to
        // play, Enter would press that button instead of answering.
        if (!forms.hasFocus(kAnswerBox) && !forms.hasFocus(kNameBox)) {
            forms.setFocus(kAnswerBox);
        }
    });
    // A click selects the box's whole text, so the next key replaces it.
    forms.onClick(kAnswerBox.name, [&forms](auto) { forms.selectAll(kAnswerBox); });
    forms.onClick(kNameBox.name, [&forms](auto) { forms.selectAll(kNameBox); });
    forms.onClick(kHowToPlayButton.name,
                  [&forms](auto) { forms.setVisible(kHelpText, !forms.isVisible(kHelpText)); });
    forms.onClick(backgroundThumbnail.name, [&forms](std::int16_t index) {
        forms.setWindowPicture(forms.picture(backgroundThumbnail(index)));
    });
    // A digit typed after clicking a button is meant for the answer box: it
    // goes there, as if typed into it with its text selected, and the
    // focus follows, so the next digit and Enter go there too.
    forms.onKeyPress([&forms](const QString& typed) {
        const QString digit = platform::toWesternDigits(typed);
        if (digit.size() == 1 && digit.front() >= u'0' && digit.front() <= u'9') {
            forms.setText(kAnswerBox, digit);
            forms.setFocus(kAnswerBox);
        }
    });
}

} // namespace ui::InputAids
