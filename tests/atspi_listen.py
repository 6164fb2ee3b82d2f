#!/usr/bin/python3
"""Listens on the accessibility bus as Orca 43 does for what it speaks
without the focus moving: a notification that shows, read by its name. Also
tells where the focus goes. Prints one line per event, flushed at once:

    ready                   once listening
    spoken<TAB>NAME<TAB>ROLE
                            a notification showed: a reader says ROLE (the
                            role's name as the program gives it) then NAME
    focus<TAB>ROLE<TAB>NAME the focus moved there

Usage: tests/with-accessibility-bus tests/atspi_listen.py (run by a test
that plays the game meanwhile; it stops the listener when done)
"""

import sys

import pyatspi


def say(*fields):
    print("\t".join(fields), flush=True)


def shown(event):
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        say("spoken", event.source.name, event.source.getLocalizedRoleName())


def focused(event):
    if event.detail1:
        say("focus", event.source.getRoleName(), event.source.name)


def main():
    registry = pyatspi.Registry
    registry.registerEventListener(shown, "object:state-changed:showing")
    registry.registerEventListener(focused, "object:state-changed:focused")
    say("ready")
    registry.start()


if __name__ == "__main__":
    sys.exit(main())
