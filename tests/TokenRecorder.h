/*
 * Wraps another platform::Forms and forwards every call to it unchanged. It also counts the Left
 * and Top writes aimed at the token control and, after each Top write, records where the token
 * then stands. A test builds it on the real window's forms and hands it to the game in their
 * place. Afterwards it reads leftWrites, topWrites and places to see how many steps a move took
 * and through which points.
 */
#pragma once

#include "game/Controls.h"
#include "platform/Forms.h"

#include <QList>
#include <QPointF>

// Passes every operation on to the real window and writes down each place
// the token is given, so a test can count a path's steps.
class TokenRecorder : public platform::Forms {
public:
    // Holds only a reference, so the forms passed in must outlive the recorder.
    explicit TokenRecorder(platform::Forms& forms)
        : forms_(forms) {}

    int leftWrites = 0;
    int topWrites = 0;
    QList<QPointF> places; // after each write of Top

    QString caption(platform::ControlRef c) const override { return forms_.caption(c); }
    void setCaption(platform::ControlRef c, const QString& s) override { forms_.setCaption(c, s); }
    QString text(platform::ControlRef c) const override { return forms_.text(c); }
    void setText(platform::ControlRef c, const QString& s) override { forms_.setText(c, s); }
    float left(platform::ControlRef c) const override { return forms_.left(c); }
    float top(platform::ControlRef c) const override { return forms_.top(c); }
    void setLeft(platform::ControlRef c, float v) override {
        // isToken yields a bool, so each token write adds exactly one and a write to any other
        // control adds zero.
        leftWrites += isToken(c);
        forms_.setLeft(c, v);
    }
    void setTop(platform::ControlRef c, float v) override {
        // The write goes through first, so the place recorded below pairs the token's current
        // Left, as the wrapped forms reports it, with the new Top.
        forms_.setTop(c, v);
        if (isToken(c)) {
            ++topWrites;
            places.append({forms_.left(c), v});
        }
    }
    bool isVisible(platform::ControlRef c) const override { return forms_.isVisible(c); }
    void setVisible(platform::ControlRef c, bool v) override { forms_.setVisible(c, v); }
    bool isEnabled(platform::ControlRef c) const override { return forms_.isEnabled(c); }
    void setEnabled(platform::ControlRef c, bool v) override { forms_.setEnabled(c, v); }
    void setFocus(platform::ControlRef c) override { forms_.setFocus(c); }
    bool hasFocus(platform::ControlRef c) const override { return forms_.hasFocus(c); }
    void selectAll(platform::ControlRef c) override { forms_.selectAll(c); }
    platform::Picture picture(platform::ControlRef c) const override { return forms_.picture(c); }
    void setPicture(platform::ControlRef c, platform::Picture p) override {
        forms_.setPicture(c, std::move(p));
    }
    platform::Picture windowPicture() const override { return forms_.windowPicture(); }
    void setWindowPicture(platform::Picture p) override { forms_.setWindowPicture(std::move(p)); }
    void click(platform::ControlRef c) override { forms_.click(c); }
    void printWindow(const QString& pageName, PrintDone done) override {
        forms_.printWindow(pageName, std::move(done));
    }
    void showMessage(const QString& m) override { forms_.showMessage(m); }
    void unload() override { forms_.unload(); }
    void onLoad(Handler h) override { forms_.onLoad(std::move(h)); }
    void onClick(std::string_view n, ClickHandler h) override { forms_.onClick(n, std::move(h)); }
    void onTimer(std::string_view n, Handler h) override { forms_.onTimer(n, std::move(h)); }
    void onKeyPress(KeyHandler h) override { forms_.onKeyPress(std::move(h)); }

private:
    // A control counts as the token by its name alone, so any ControlRef carrying that name is
    // counted and recorded.
    static bool isToken(platform::ControlRef c) { return c.name == game::controls::kToken.name; }
    platform::Forms& forms_;
};
