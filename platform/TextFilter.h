#pragma once

#include <QString>

namespace platform {

// What a text box lets in, whether typed or pasted.
struct TextRules {
    // Only digits and spaces; Arabic-Indic and Persian digits become 0 to 9.
    bool digitsOnly = false;
    // Most characters the box holds, counted as the reader sees them (a
    // letter with its marks, an emoji, a flag: one each). 0: no limit.
    int maxCharacters = 0;
};

// The text a box keeps after an edit that left its caret at cursor: the
// characters the rules refuse dropped, and any characters beyond the limit
// cut just before the caret, where the edit put them, never inside a
// character. Control characters (tabs, line breaks) never stay in a
// one-line box; the marks that set the direction of text do. Moves cursor
// to where the kept text puts it.
QString admitText(const QString& text, int& cursor, const TextRules& rules);

// How many characters the text holds, counted as admitText counts them.
int characterCount(const QString& text);

} // namespace platform
