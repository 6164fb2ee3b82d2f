#pragma once

#include "ControlSpec.h"
#include "Picture.h"

#include <QString>

#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// What became of a page sent to the printer.
enum class PrintOutcome {
    Printed,  // the default queue accepted the job
    Saved,    // no printer (no server, or no default queue): saved as a PDF file
    NotSaved, // no printer, and the file could not be written
    Refused,  // the queue did not take the job
    NoAnswer, // the print server did not answer in time
};

struct PrintAnswer {
    PrintOutcome outcome;
    QString place; // Saved: the file; NotSaved: the folder it was not written to
};

// What the game's handlers ask of the forms runtime: controls found by
// layout name and array index, their properties, the window's services and
// the wiring of events to handlers. Every operation acts at once; a failed
// one raises a RuntimeError.
class Forms {
public:
    using ClickHandler = std::function<void(std::int16_t index)>;
    using Handler = std::function<void()>;
    using PrintDone = std::function<void(const PrintAnswer& answer)>;
    using KeyHandler = std::function<void(const QString& typed)>;

    virtual ~Forms() = default;

    // Labels and buttons: caption. Text boxes: text.
    virtual QString caption(ControlRef control) const = 0;
    virtual void setCaption(ControlRef control, const QString& caption) = 0;
    virtual QString text(ControlRef control) const = 0;
    virtual void setText(ControlRef control, const QString& text) = 0;

    // Single-precision twips, read back exactly as last written.
    virtual float left(ControlRef control) const = 0;
    virtual float top(ControlRef control) const = 0;
    virtual void setLeft(ControlRef control, float left) = 0;
    virtual void setTop(ControlRef control, float top) = 0;

    virtual bool isVisible(ControlRef control) const = 0;
    virtual void setVisible(ControlRef control, bool visible) = 0;
    virtual bool isEnabled(ControlRef control) const = 0;
    virtual void setEnabled(ControlRef control, bool enabled) = 0;

    virtual void setFocus(ControlRef control) = 0;
    virtual bool hasFocus(ControlRef control) const = 0;
    // Selects the whole text of a text box, so the next key typed replaces it.
    virtual void selectAll(ControlRef control) = 0;

    virtual Picture picture(ControlRef control) const = 0;
    virtual void setPicture(ControlRef control, Picture picture) = 0;
    virtual Picture windowPicture() const = 0;
    virtual void setWindowPicture(Picture picture) = 0;

    // Runs the button's Click handler to its end before returning, also
    // while the button is hidden or has no handler.
    virtual void click(ControlRef control) = 0;

    // Takes the page at once, showing the client area as it looks now, and
    // sends it to the default printer without a dialog; with no printer it
    // is saved as a PDF named by pageName and the time (SavedPage.h).
    // Returns before the printer has answered; done then runs as a handler,
    // within a few seconds whatever the print server does.
    virtual void printWindow(const QString& pageName, PrintDone done) = 0;
    // A message box with an OK button; returns once the user closed it.
    virtual void showMessage(const QString& message) = 0;
    // Closes the window; being the only one, that ends the program.
    virtual void unload() = 0;

    // Event wiring. A control array's handler receives the element's index.
    virtual void onLoad(Handler handler) = 0;
    virtual void onClick(std::string_view controlName, ClickHandler handler) = 0;
    virtual void onTimer(std::string_view timerName, Handler handler) = 0;
    // The window's key press: a character typed while a button has the
    // focus, which buttons take no text from.
    virtual void onKeyPress(KeyHandler handler) = 0;
};

} // namespace platform
