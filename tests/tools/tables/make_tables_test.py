#!/usr/bin/env python3
"""The table tool: its descriptions rebuild the shipped templates byte for byte, the one
table list (the level states) matches the descriptions and templates on disk, and a bad
description stops the tool with one line naming the file and the object."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
TOOLS = os.path.join(REPO, "tools", "tables")
sys.path.insert(0, TOOLS)

import description  # noqa: E402
import make_tables  # noqa: E402
import table_list  # noqa: E402
import table_pieces  # noqa: E402

ASSETS = os.path.join(REPO, "assets")
RECIPES = os.path.join(REPO, "tools", "contentgen", "recipes")
DESCRIPTIONS = os.path.join(TOOLS, "descriptions")


def run_tool(*args):
    return subprocess.run([sys.executable, os.path.join(TOOLS, "make_tables.py"), *args],
                          capture_output=True, text=True)


class Rebuild(unittest.TestCase):
    def test_every_template_is_rebuilt_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as out:
            done = run_tool("--out", out)
            self.assertEqual(done.returncode, 0, done.stderr)
            written = []
            for folder, _, files in os.walk(out):
                written += [os.path.relpath(os.path.join(folder, f), out) for f in files]
            self.assertTrue(written)
            differ = []
            for rel in sorted(written):
                with open(os.path.join(out, rel), "rb") as a:
                    made = a.read()
                shipped = os.path.join(ASSETS, rel)
                if not os.path.exists(shipped):
                    differ.append(rel + " (not shipped)")
                    continue
                with open(shipped, "rb") as b:
                    if made != b.read():
                        differ.append(rel)
            self.assertEqual(differ, [], "templates that differ from their descriptions; run make_tables.py")
            levels = {rel for rel in written if "/levels/LEVEL_" in rel}
            want = {"styles/%s/levels/LEVEL_%s.json" % t for t in table_list.tables(ASSETS)}
            self.assertEqual(levels, want)


class Shapes(unittest.TestCase):
    def test_outline_rails_hinges_and_slopes_reach_the_level(self):
        doc = _wood1()
        doc["shape"] = {"outline": "side_lanes", "hinges": [[-2.2586, -6.9122], [2.05, -7.05]],
                        "slopes": [[-3.3, -3.5], [3.45, -3.65]]}
        shape = _check(doc)
        level = description.level_template(doc, make_tables.outline("wood"), shape)["template"]
        fields = level["components"][0]
        self.assertEqual(fields["flipperHinges"], [[-2.2586, -6.9122], [2.05, -7.05]])
        self.assertEqual(fields["slopePositions"], [[-3.3, -3.5], [3.45, -3.65]])
        self.assertEqual(fields["ballSaveSeconds"], doc["ball_save"])
        names = [c["name"] for c in level["children"]]
        self.assertIn("rail_1", names)
        self.assertIn("ball_save_lamp", names)
        walls = next(c for c in level["children"] if c["name"] == "frame_walls")["components"][0]["points"]
        self.assertEqual(walls[0], [-2.2586, -6.9122])  # the wall chain starts at the moved hinge
        self.assertEqual(walls[len(make_tables.outline("wood")["walls"]) - 1], [2.05, -7.05])

    def test_a_tables_own_rails_replace_its_outlines(self):
        cases = [("own rails on a plain outline", "standard", [{"from": [-4.1, -1.4], "to": [-4.1, 2.0]}],
                  [[-4.1, 0.3]]),
                 ("own rails instead of the side lanes", "side_lanes", [{"from": [4.0, -0.2], "to": [4.0, 3.0]}],
                  [[4.0, 1.4]]),
                 ("no rails on an outline that has them", "side_lanes", [], [])]
        for what, outline, rails, middles in cases:
            with self.subTest(what):
                doc = _wood1()
                doc["shape"] = {"outline": outline, "rails": rails}
                shape = _check(doc)
                level = description.level_template(doc, make_tables.outline("wood"), shape)["template"]
                walls = [c for c in level["children"] if c["name"].startswith("rail_")]
                self.assertEqual([w["position"][:2] for w in walls], middles)

    def test_every_style_outline_names_points_on_the_frame(self):
        for style in table_list.STYLES:
            for name in make_tables.outlines(style):
                with self.subTest(style=style, outline=name):
                    doc = _wood1()
                    doc.update(style=style, palette=table_pieces.palette(style), shape={"outline": name}, objects=[],
                               lists={})
                    doc["picture"] = {"recipe": "pieces.json", "title": {"wood": "flower", "steam": "house",
                                                                         "neon": "rocket"}[style]}
                    description.check("x.json", doc, ASSETS, RECIPES, table_pieces.palette(style),
                                      make_tables.outlines(style), make_tables.outline(style))


class OneList(unittest.TestCase):
    def test_every_listed_table_has_a_description_and_a_template(self):
        tables = table_list.tables(ASSETS)
        self.assertIn(("wood", "1"), tables)
        self.assertIn(("neon", "boss"), tables)
        for style, level in tables:
            for path in (os.path.join(DESCRIPTIONS, style, level + ".json"),
                         os.path.join(ASSETS, "styles", style, "levels", "LEVEL_%s.json" % level)):
                self.assertTrue(os.path.exists(path), "%s %s is in the level states but %s is missing" % (
                    style, level, os.path.relpath(path, REPO)))

    def test_no_table_exists_outside_the_list(self):
        listed = set(table_list.tables(ASSETS))
        for style in table_list.STYLES:
            for f in os.listdir(os.path.join(DESCRIPTIONS, style)):
                self.assertIn((style, f[:-5]), listed, "description %s/%s of a table the level states hold back" % (
                    style, f))
            for f in os.listdir(os.path.join(ASSETS, "styles", style, "levels")):
                level = f[len("LEVEL_"):-len(".json")]
                self.assertIn((style, level), listed, "template %s/levels/%s of a table the level states hold back" % (
                    style, f))

    def test_no_two_tables_share_a_picture_subject(self):
        seen = {}
        for style, level in table_list.tables(ASSETS):
            with open(os.path.join(DESCRIPTIONS, style, level + ".json")) as f:
                title = json.load(f)["picture"]["title"]
            self.assertNotIn(title, seen, "%s %s shows the %s of %s" % (style, level, title, seen.get(title)))
            seen[title] = "%s %s" % (style, level)

    def test_held_back_entries_are_left_out_and_a_bad_state_file_is_named(self):
        with tempfile.TemporaryDirectory() as assets:
            os.makedirs(os.path.join(assets, "indications"))
            for style in table_list.STYLES:
                states = ["open"] + ["close_dev1"] * 19 + ["close"]
                with open(table_list.state_file(assets, style), "w") as f:
                    json.dump({"listSrtring": states}, f)
            self.assertEqual(table_list.tables(assets), [(s, l) for s in table_list.STYLES for l in ("1", "boss")])
            with open(table_list.state_file(assets, "steam"), "w") as f:
                f.write("{\"listSrtring\": [\"open\"]}")
            with self.assertRaisesRegex(ValueError, "INDICATION_LEVELS_STATES_STEAM.json"):
                table_list.tables(assets)


def _wood1():
    with open(os.path.join(DESCRIPTIONS, "wood", "1.json")) as f:
        return json.load(f)


def _obj(doc, name):
    return next(o for o in doc["objects"] if o.get("name", o["kind"]) == name)


def _set(name, **fields):
    def edit(doc):
        _obj(doc, name).update(fields)
    return edit


def _drop_from_list(key, name):
    def edit(doc):
        doc["lists"][key].remove(name)
    return edit


def _append(obj):
    def edit(doc):
        doc["objects"].append(obj)
    return edit


# (what is wrong, the edit of a good description, the object the message names, words in it)
BAD = [
    ("unknown kind", _set("bumper_2", kind="kicker"), "bumper_2", "unknown kind"),
    ("missing field", lambda d: _obj(d, "laser_1").pop("to"), "laser_1", "needs \"to\""),
    ("malformed position", _set("bumper_1", position=[1]), "bumper_1", "malformed"),
    ("unknown field", _set("brick_1", size=3), "brick_1", "no field \"size\""),
    ("bad button action", _set("button_laser", action="jump"), "button_laser", "malformed"),
    ("bumper left out of its list", _drop_from_list("bumpers", "bumper_3"), "bumper_3", "list \"bumpers\""),
    ("laser left out of its list", _drop_from_list("lasers", "laser_1"), "laser_1", "list \"lasers\""),
    ("listed but absent", lambda d: d["lists"]["bricks"].append("brick_9"), "brick_9", "not on the table"),
    ("listed in the wrong list", lambda d: d["lists"]["bridges"].append("bumper_1"), "bumper_1", "is a bumper"),
    ("name used twice", _append({"kind": "bumper", "name": "bumper_1", "position": [0, 0]}), "bumper_1", "twice"),
    ("clip names no mask", _append({"kind": "cell", "name": "cell_x", "position": [0, 0], "color": "#A50304FF",
                                    "clip": "bumper_1"}), "cell_x", "no mask"),
    ("cell colour off the palette", _append({"kind": "cell", "name": "cell_x", "position": [0, 0],
                                             "color": "#123456FF"}), "cell_x", "not in the palette"),
    ("two clocks", _append({"kind": "clock", "position": [0, 0]}), "clock", "used twice"),
    ("bridge laid across the table", _append({"kind": "bridge", "name": "bridge_x", "position": [0, 2], "length": 2,
                                             "rotation": 90}), "bridge_x", "within 10 degrees of level"),
    ("bridge laid across, turned the other way", _append({"kind": "bridge", "name": "bridge_x", "position": [0, 2],
                                                          "length": 2, "rotation": -275}), "bridge_x", "of level"),
]


def _check(doc, assets=ASSETS):
    return description.check("descriptions/wood/1.json", doc, assets, RECIPES, table_pieces.palette("wood"),
                             make_tables.outlines("wood"), make_tables.outline("wood"))


class BadDescriptions(unittest.TestCase):
    def check(self, doc, assets=ASSETS):
        return _check(doc, assets)

    def test_the_shipped_description_is_good(self):
        self.check(_wood1())

    def test_each_fault_names_the_file_and_the_object(self):
        for what, edit, obj, words in BAD:
            with self.subTest(what):
                doc = _wood1()
                edit(doc)
                with self.assertRaises(description.DescriptionError) as e:
                    self.check(doc)
                msg = str(e.exception)
                self.assertTrue(msg.startswith("descriptions/wood/1.json: object '%s'" % obj), msg)
                self.assertIn(words, msg)
                self.assertNotIn("\n", msg)

    def test_a_missing_sprite_is_named_with_its_object(self):
        with tempfile.TemporaryDirectory() as assets:
            with self.assertRaises(description.DescriptionError) as e:
                self.check(_wood1(), assets)
            self.assertRegex(str(e.exception), r"object 'bumper_1': uses the sprite 'styles/wood/sprites/bumper'")

    def test_table_faults_name_the_file(self):
        cases = [("palette of another style", lambda d: d.update(palette=table_pieces.palette("neon")), "palette"),
                 ("wrong picture title", lambda d: d["picture"].update(title="fish"), "\"flower\""),
                 ("unknown list", lambda d: d["lists"].update(kickers=[]), "unknown list"),
                 ("no objects", lambda d: d.pop("objects"), "needs \"objects\""),
                 ("unknown outline", lambda d: d.update(shape={"outline": "round"}), "unknown outline \"round\""),
                 ("hinge off the inlane wall", lambda d: d.update(shape={"outline": "standard", "hinges": [
                     [-2.05, -6.0], [2.05, -7.05]]}), "left hinge"),
                 ("hinge slid too far", lambda d: d.update(shape={"outline": "standard", "hinges": [
                     [-2.05, -7.05], [3.7, -5.96]]}), "right hinge"),
                 ("rail without an end", lambda d: d.update(shape={"outline": "standard", "rails": [
                     {"from": [-4.1, -1.4]}]}), "shape \"rails\""),
                 ("rail of no length", lambda d: d.update(shape={"outline": "standard", "rails": [
                     {"from": [4.0, 1.0], "to": [4.0, 1.0]}]}), "shape \"rails\""),
                 ("rails not a list", lambda d: d.update(shape={"outline": "standard", "rails": {
                     "from": [4.0, 1.0], "to": [4.0, 3.0]}}), "shape \"rails\""),
                 ("ball save too long", lambda d: d.update(ball_save=60), "\"ball_save\"")]
        for what, edit, words in cases:
            with self.subTest(what):
                doc = _wood1()
                edit(doc)
                with self.assertRaises(description.DescriptionError) as e:
                    self.check(doc)
                self.assertTrue(str(e.exception).startswith("descriptions/wood/1.json: table: "), str(e.exception))
                self.assertIn(words, str(e.exception))

    def test_the_tool_stops_with_one_line_and_writes_nothing(self):
        def unknown_kind(path):
            with open(path) as f:
                doc = json.load(f)
            doc["objects"][0]["kind"] = "kicker"
            _write(path, json.dumps(doc))
        cases = [("steam/3.json", unknown_kind, "object 'bumper_1': unknown kind \"kicker\""),
                 ("neon/2.json", lambda path: _write(path, "{\"style\": "), "is not valid JSON"),
                 ("wood/boss.json", os.remove, "cannot be read")]
        for rel, breaks, words in cases:
            with self.subTest(rel), tempfile.TemporaryDirectory() as tmp:
                folder = os.path.join(tmp, "descriptions")
                shutil.copytree(DESCRIPTIONS, folder)
                breaks(os.path.join(folder, rel))
                out = os.path.join(tmp, "out")
                done = run_tool("--out", out, "--descriptions", folder)
                self.assertEqual(done.returncode, 1)
                lines = done.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertIn(os.path.join(folder, rel), lines[0])
                self.assertIn(words, lines[0])
                self.assertFalse(os.path.exists(out))


def _write(path, text):
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    unittest.main()
