#!/usr/bin/python3
"""Plays the real program through the accessibility bus, as a screen reader
or a switch user would: finds Arqam in the AT-SPI registry, reads the score
and the token's cell, presses pad keys and OK by their accessible actions,
and checks what the game then says, including the changes it announces;
then leaves by Exit.

Usage: tests/with-accessibility-bus tests/atspi_play.py PATH_TO_ARQAM
(under an X server: tests/with-services)

The program's first question is part of its layout: five pictures, so 5 is
right and 3 is wrong.
"""

import os
import signal
import subprocess
import sys
import time

TIMEOUT = 20.0  # seconds for anything to appear or change

QUESTIONS = "عدد الأسئلة"
CORRECT = "الإجابات الصحيحة"
PERCENTAGE = "النسبة المئوية"
BOARD = "لوحة اللعب، الخانة"
OK = "موافق"
EXIT = "خروج"


def key(number):
    return "الرقم %d" % number


def wait_for(what, test):
    """Runs the bus's events until test() gives something true."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + TIMEOUT
    while True:
        while context.iteration(False):
            pass
        found = test()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    import pyatspi
    from gi.repository import Atspi
    program = None
    try:
        registry = pyatspi.Registry
        desktop = registry.getDesktop(0)

        # The names controls announced: each asked of the program as it
        # comes, one answer's changes at a time.
        told = []
        registry.registerEventListener(
            lambda event: told.append(event.source.name),
            "object:property-change:accessible-name")

        environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
        program = subprocess.Popen([sys.argv[1]], env=environment, start_new_session=True)

        def application():
            for app in desktop:
                if app is not None and app.name == "arqam" and app.childCount > 0:
                    return app
            return None

        app = wait_for("Arqam in the registry", application)
        # Every reading asks the program, never a copy kept here.
        app.set_cache_mask(Atspi.Cache.NONE)
        window = app[0]

        def controls():
            return [window[i] for i in range(window.childCount)]

        print("%s %s" % (window.getRoleName(), window.name))
        for control in controls():
            print("  %s %s" % (control.getRoleName(), control.name))

        def named(name):
            for control in controls():
                if control.name == name:
                    return control
            raise AssertionError("no control named " + name)

        def reading(words):
            for control in controls():
                if control.name.startswith(words + " "):
                    return control.name[len(words) + 1:]
            raise AssertionError("nothing reads " + words)

        def press(name):
            control = named(name)
            # A reader passes over what is not showing or cannot be used.
            states = control.getState()
            for state in (pyatspi.STATE_SHOWING, pyatspi.STATE_SENSITIVE):
                assert states.contains(state), "%s is not %s" % (name, state)
            actions = control.queryAction()
            names = [actions.getName(i) for i in range(actions.nActions)]
            assert "Press" in names, "%s has no press action: %s" % (name, names)
            actions.doAction(names.index("Press"))

        def answer(number):
            press(key(number))
            wait_for("key %d in the answer box" % number,
                     lambda: named("اكتب العدد").queryText().getText(0, -1) == str(number))
            press(OK)

        def expect(readings, changed):
            """Waits for the questions asked and the board to read as given,
            checks the rest, and that what changed was told."""
            for words in (QUESTIONS, BOARD):
                wait_for("%s to read %s" % (words, readings[words]),
                         lambda: reading(words) == readings[words])
            for words, value in readings.items():
                assert reading(words) == value, "%s reads %s, not %s" % (
                    words, reading(words), value)
            for words in changed:
                name = words + " " + readings[words]
                wait_for("the change to %s told" % name, lambda: name in told)

        expect({QUESTIONS: "0", CORRECT: "0", PERCENTAGE: "0%", BOARD: "1"}, [])
        # A wrong answer on cell 1: the token stays.
        answer(3)
        expect({QUESTIONS: "1", CORRECT: "0", PERCENTAGE: "0 %", BOARD: "1"},
               [QUESTIONS, PERCENTAGE])
        assert BOARD + " 1" not in told, "a cell the token never left was told"
        # The right one: one cell on.
        answer(5)
        expect({QUESTIONS: "2", CORRECT: "1", PERCENTAGE: "50 %", BOARD: "2"},
               [QUESTIONS, CORRECT, PERCENTAGE, BOARD])
        # Exit, pressed the same way, ends the program as a click does.
        press(EXIT)
        assert program.wait(TIMEOUT) == 0, "the program ended with %d" % program.returncode
        print("atspi_play: read the score, played two answers and left through AT-SPI")
    finally:
        if program is not None and program.poll() is None:
            os.killpg(program.pid, signal.SIGTERM)
            program.wait()


if __name__ == "__main__":
    main()
