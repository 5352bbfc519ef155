#!/usr/bin/python3
"""Layout checks of the generated pictures, read from the layout file the
picture generator writes next to the contact sheet: no word is covered by a
decoration, words keep clear of frame lines, and nothing crosses a frame line.

    LayoutTest.py path/to/texture-layout.json
"""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "texgen"))

from canvas import box_in_rounded  # noqa: E402  (the generator places bubbles with the same test)

LAYOUT_PATH = None


def overlaps(a, b):
    """True when two boxes share some area (touching edges do not count)."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def faults(items):
    """Everything wrong with one picture's layout, as readable lines.

    A word must keep half its own height clear of a frame line; a decoration
    may come up to the line but not across it. Slots are the places where the
    game lays its own buttons and words over the picture: no decoration may
    cover them either."""
    words = [i for i in items if i["kind"] == "text"]
    texts = words + [i for i in items if i["kind"] == "slot"]
    decorations = [i for i in items if i["kind"] == "decoration"]
    frames = [i for i in items if i["kind"] == "frame"]
    found = []
    for t in texts:
        for d in decorations:
            if overlaps(t["box"], d["box"]):
                found.append("%s covers \"%s\"" % (d["what"], t["what"]))
    for t in words:
        margin = (t["box"][3] - t["box"][1]) * 0.5
        for f in frames:
            if not box_in_rounded(t["box"], f["box"], f["radius"], margin):
                found.append("\"%s\" touches the %s" % (t["what"], f["what"]))
    for d in decorations:
        for f in frames:
            if not box_in_rounded(d["box"], f["box"], f["radius"]):
                found.append("%s crosses the %s" % (d["what"], f["what"]))
    return found


def _item(kind, box, what="x", radius=0.0):
    return {"kind": kind, "box": box, "what": what, "radius": radius}


class CheckTest(unittest.TestCase):
    """The check itself, on small hand-made layouts."""

    FRAME = _item("frame", [10, 10, 110, 110], "frame", radius=20)
    CASES = [
        ("word alone in the frame", [_item("text", [40, 50, 80, 60])], 0),
        ("bubble over a word", [_item("text", [40, 50, 80, 60]), _item("decoration", [75, 55, 85, 65])], 1),
        ("bubble just beside a word", [_item("text", [40, 50, 80, 60]), _item("decoration", [80, 50, 90, 60])], 0),
        ("word touching the top of the frame", [_item("text", [40, 12, 80, 22])], 1),
        ("word in a rounded corner", [_item("text", [12, 12, 30, 20])], 1),
        ("decoration across the frame line", [_item("decoration", [5, 60, 20, 70])], 1),
        ("decoration up to the frame line", [_item("decoration", [10, 60, 20, 70])], 0),
        ("decoration over a button's place", [_item("slot", [30, 30, 90, 50]), _item("decoration", [35, 45, 45, 55])],
         1),
        ("button's place up to the frame line", [_item("slot", [10, 30, 110, 50])], 0),
    ]

    def test_table(self):
        for name, items, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(len(faults(items + [self.FRAME])), expected, faults(items + [self.FRAME]))


class PictureLayoutTest(unittest.TestCase):
    """The generated set."""

    @classmethod
    def setUpClass(cls):
        with open(LAYOUT_PATH) as f:
            cls.doc = json.load(f)
        cls.pictures = cls.doc["pictures"]

    def test_no_word_is_covered_or_touches_a_frame(self):
        for name, items in sorted(self.pictures.items()):
            with self.subTest(name):
                self.assertEqual(faults(items), [])

    def test_the_screens_with_words_note_their_layout(self):
        # The check above means something only where the pictures say what they drew.
        for name in ("pausemenubg.png", "Wumble_Controls.png", "Credits.png", "controllerrequire.png",
                     "QuenlorLogo.png", "QualityTitleBrinewhirlScreen.png"):
            with self.subTest(name):
                kinds = [i["kind"] for i in self.pictures.get(name, [])]
                self.assertTrue("text" in kinds or "slot" in kinds, kinds)
                self.assertIn("decoration", kinds)

    def test_panels_keep_the_menus_places_free(self):
        # The menus lay their buttons over the panels; the panels note where.
        for name, what in (("pausemenubg.png", "pause buttons"), ("pausemenubg.png", "options labels and toggles"),
                           ("pausemenubg.png", "confirm and end buttons"), ("Wumble_Controls.png", "Cancel button"),
                           ("Credits.png", "Cancel button")):
            with self.subTest(name + ": " + what):
                self.assertIn(what, [i["what"] for i in self.pictures[name] if i["kind"] == "slot"])

    def test_boxes_lie_on_the_picture(self):
        for name, items in sorted(self.pictures.items()):
            w, h = self.doc["logical"][name]
            for i in items:
                x0, y0, x1, y1 = i["box"]
                with self.subTest(name + ": " + i["what"]):
                    self.assertTrue(0 <= x0 <= x1 <= w and 0 <= y0 <= y1 <= h, i["box"])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print("usage: LayoutTest.py texture-layout.json")
        sys.exit(2)
    LAYOUT_PATH = sys.argv.pop(1)
    unittest.main()
