#!/usr/bin/python3
"""Reads the real program's two text boxes through the accessibility bus, as
a screen reader does when the caret moves: the character, word, sentence and
line at, before and after every offset of a few texts, the end included.
Each answer must come within QUERY_LIMIT and hold the units worked out here.
Then types into the name box while a keystroke listener as slow as a busy
screen reader listens. All along, the program must write nothing to stderr.

Usage: tests/with-accessibility-bus /usr/bin/python3 tests/atspi_text_boxes.py PATH_TO_ARQAM
(under an X server: tests/with-services)
"""

import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata

QUERY_LIMIT = 5.0  # seconds for one answer: a hung program never gives one
TIMEOUT = 20.0  # seconds for anything else to appear or change
# Qt waits 100 ms for the registry to pass a key on to the listeners; a
# screen reader that is speaking often takes longer.
READER_DELAY = 0.3

NAME_BOX = "الاسم"
ANSWER_BOX = "اكتب العدد"
EXIT = "خروج"

# What each box is asked about: the name box takes any text, the answer box
# two digits or spaces.
TEXTS = {
    NAME_BOX: [
        "مرحبا يا صديقي",
        "سَلامٌ عليكم",  # letters with their marks
        "أهلا. كيف حالك؟ جيد",
        "Hi. Bye! Ok?",
        "Ali علي 12, وَ Sara",
        " ab  cd ",
        "   ",
        "",
    ],
    ANSWER_BOX: ["12", " 7", "  ", ""],
}

KINDS = ["char", "word", "sentence", "line"]
PLACES = ["before", "at", "after"]

# A few answers spelled out, which also check the rules below.
SPELLED = [
    # box, text, kind, place, offset, answer, start
    (NAME_BOX, "مرحبا يا صديقي", "word", "at", 14, "صديقي", 9),
    (NAME_BOX, "مرحبا يا صديقي", "word", "before", 14, " ", 8),
    (NAME_BOX, "مرحبا يا صديقي", "word", "at", 6, "يا", 6),
    (NAME_BOX, "مرحبا يا صديقي", "word", "after", 0, " ", 5),
    (NAME_BOX, "مرحبا يا صديقي", "char", "at", 14, "", 14),
    (NAME_BOX, "مرحبا يا صديقي", "char", "before", 14, "ي", 13),
    (NAME_BOX, "سَلامٌ عليكم", "char", "at", 0, "سَ", 0),
    (NAME_BOX, "سَلامٌ عليكم", "word", "at", 12, "عليكم", 7),
    (NAME_BOX, "أهلا. كيف حالك؟ جيد", "sentence", "at", 19, "جيد", 16),
    (NAME_BOX, "أهلا. كيف حالك؟ جيد", "sentence", "before", 19, "كيف حالك؟ ", 6),
    (NAME_BOX, "Hi. Bye! Ok?", "sentence", "after", 0, "Bye! ", 4),
    (NAME_BOX, "Ali علي 12, وَ Sara", "word", "at", 9, "12", 8),
    (NAME_BOX, "Ali علي 12, وَ Sara", "word", "after", 9, ", ", 10),
    (NAME_BOX, "Ali علي 12, وَ Sara", "line", "at", 19, "Ali علي 12, وَ Sara", 0),
    (NAME_BOX, "   ", "word", "at", 3, "   ", 0),
    (NAME_BOX, "", "word", "at", 0, "", 0),
    (ANSWER_BOX, "12", "word", "at", 2, "12", 0),
    (ANSWER_BOX, "12", "char", "after", 0, "2", 1),
]

TERMINATORS = ".!?؟"


def is_mark(char):
    return unicodedata.category(char).startswith("M")


def in_word(char):
    return char.isalnum() or is_mark(char)


def unit_edges(text, kind):
    """Where the text's units begin, and its length. Characters are letters
    with their marks; words alternate with the runs of spaces and
    punctuation between them; a sentence ends after its closing marks and the
    spaces that follow; the box holds one line."""
    inside = range(1, len(text))
    if kind == "char":
        cuts = [i for i in inside if not is_mark(text[i])]
    elif kind == "word":
        cuts = [i for i in inside if in_word(text[i - 1]) != in_word(text[i])]
    elif kind == "sentence":
        cuts = [i for i in inside if text[i] not in TERMINATORS + " "
                and text[:i].rstrip(" ").endswith(tuple(TERMINATORS))]
    else:
        cuts = []
    return [0] + cuts + ([len(text)] if text else [])


def expected(text, kind, place, offset):
    """The span the reader should get: the unit holding the character at
    offset, or the one before or after it. At the end there is no character,
    so no character unit, but the last word, sentence or line; an empty span
    at either end of the text says there is no unit there."""
    edges = unit_edges(text, kind)
    count = len(edges) - 1
    if offset == len(text):
        number = count if kind == "char" else max(count - 1, 0)
    else:
        number = max(i for i in range(count) if edges[i] <= offset)
    number += {"before": -1, "at": 0, "after": 1}[place]
    if number < 0:
        return 0, 0
    if number >= count:
        return len(text), len(text)
    return edges[number], edges[number + 1]


def pump():
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, test):
    """Runs the bus's events until test() gives something true."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        pump()
        found = test()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class Reader:
    """Asks one box for the units around its offsets, timing each answer."""

    def __init__(self, pyatspi, box, name):
        self.boundary = {
            "char": pyatspi.TEXT_BOUNDARY_CHAR,
            "word": pyatspi.TEXT_BOUNDARY_WORD_START,
            "sentence": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
            "line": pyatspi.TEXT_BOUNDARY_LINE_START,
        }
        self.box = box
        self.name = name
        self.text = box.queryText()
        self.asked = 0
        self.slowest = 0.0

    def show(self, text):
        self.box.queryEditableText().setTextContents(text)
        held = self.text.getText(0, -1)
        assert held == text, "%s holds %r, not %r" % (self.name, held, text)

    def ask(self, text, kind, place, offset):
        query = {"before": self.text.getTextBeforeOffset,
                 "at": self.text.getTextAtOffset,
                 "after": self.text.getTextAfterOffset}[place]
        what = "the %s %s offset %d of %r in %s" % (kind, place, offset, text, self.name)
        started = time.monotonic()
        try:
            answer = query(offset, self.boundary[kind])
        except Exception as error:
            raise AssertionError("%s: no answer within %.0f s (%s)" % (what, QUERY_LIMIT, error))
        took = time.monotonic() - started
        self.asked += 1
        self.slowest = max(self.slowest, took)
        return what, tuple(answer)


def read_every_offset(reader, text):
    reader.show(text)
    for kind in KINDS:
        for place in PLACES:
            for offset in range(len(text) + 1):
                what, answer = reader.ask(text, kind, place, offset)
                start, end = expected(text, kind, place, offset)
                assert answer == (text[start:end], start, end), "%s: %r, not %r" % (
                    what, answer, (text[start:end], start, end))


def read_spelled(readers):
    for name, text, kind, place, offset, words, start in SPELLED:
        reader = readers[name]
        reader.show(text)
        what, answer = reader.ask(text, kind, place, offset)
        right = (words, start, start + len(words))
        assert answer == right, "%s: %r, not %r" % (what, answer, right)
        assert expected(text, kind, place, offset) == right[1:], "the rules miss " + what


def type_with_busy_reader(pyatspi, box, heard):
    """Types into the box, pumping the bus meanwhile so that the slow
    listener is asked about each key, as a screen reader is."""
    box.queryEditableText().setTextContents("")
    assert box.queryComponent().grabFocus(), "the name box took no focus"
    x, y, width, height = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # Without a window manager the keys go to the window under the pointer.
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2)],
                   check=True)
    typed = "ab"
    typing = threading.Thread(target=subprocess.run,
                              args=(["xdotool", "type", "--delay", "100", typed],))
    typing.start()
    while typing.is_alive():
        pump()
        time.sleep(0.01)
    typing.join()
    wait_for("the typed letters in the name box",
             lambda: box.queryText().getText(0, -1) == typed)
    # A press and a release a key: else Qt never waited on the listener.
    wait_for("the listener to hear every key", lambda: len(heard) >= 2 * len(typed))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    import pyatspi
    from gi.repository import Atspi
    Atspi.set_timeout(int(QUERY_LIMIT * 1000), int(QUERY_LIMIT * 1000))
    registry = pyatspi.Registry
    desktop = registry.getDesktop(0)
    program = None
    errors = tempfile.TemporaryFile()
    try:
        # A screen reader's listeners: Qt passes keys on only while some
        # listener is registered.
        registry.registerEventListener(lambda event: None, "object:text-caret-moved")
        heard = []

        def busy_reader(event):
            heard.append(event.event_string)
            time.sleep(READER_DELAY)
            return False

        registry.registerKeystrokeListener(
            busy_reader, kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
            mask=pyatspi.allModifiers())

        environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
        program = subprocess.Popen([sys.argv[1]], env=environment, stderr=errors,
                                   start_new_session=True)

        def application():
            for app in desktop:
                if app is not None and app.name == "arqam" and app.childCount > 0:
                    return app
            return None

        app = wait_for("Arqam in the registry", application)
        app.set_cache_mask(Atspi.Cache.NONE)
        window = app[0]

        def named(name):
            for i in range(window.childCount):
                if window[i].name == name:
                    return window[i]
            raise AssertionError("no control named " + name)

        readers = {name: Reader(pyatspi, named(name), name) for name in TEXTS}
        read_spelled(readers)
        for name, texts in TEXTS.items():
            for text in texts:
                read_every_offset(readers[name], text)
        asked = sum(reader.asked for reader in readers.values())
        slowest = max(reader.slowest for reader in readers.values())
        print("atspi_text_boxes: %d answers, the slowest in %.0f ms" % (asked, slowest * 1000))

        type_with_busy_reader(pyatspi, readers[NAME_BOX].box, heard)
        print("atspi_text_boxes: the listener heard %d key events" % len(heard))

        actions = named(EXIT).queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        actions.doAction(names.index("Press"))
        assert program.wait(TIMEOUT) == 0, "the program ended with %d" % program.returncode
        errors.seek(0)
        written = errors.read().decode(errors="replace")
        assert written == "", "the program wrote to stderr:\n" + written
    finally:
        if program is not None and program.poll() is None:
            os.killpg(program.pid, signal.SIGTERM)
            program.wait()


if __name__ == "__main__":
    main()
