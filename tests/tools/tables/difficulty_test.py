#!/usr/bin/env python3
"""The difficulty printer: it measures every listed table from its description and cells,
adds the autopilot's win rate and mean game seconds from a --verify-tables report, and
names a report it cannot read."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
TOOLS = os.path.join(REPO, "tools", "tables")
sys.path.insert(0, TOOLS)

import difficulty  # noqa: E402
import table_list  # noqa: E402


def run(*args):
    return subprocess.run([sys.executable, os.path.join(TOOLS, "difficulty.py"), *args], capture_output=True, text=True)


class Measures(unittest.TestCase):
    def test_every_listed_table_is_measured_from_its_content(self):
        done = run("--json")
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = json.loads(done.stdout)
        self.assertEqual([(r["style"], r["level"]) for r in rows], table_list.tables(difficulty.ASSETS))
        by = {(r["style"], r["level"]): r for r in rows}
        def picture_cells(style, level):
            with open(os.path.join(difficulty.ASSETS, "pieces", style, "level" + level, "pieces.json")) as f:
                return json.load(f)["cell_count"]
        self.assertEqual(by[("wood", "1")]["cells"], picture_cells("wood", "1"))  # no extra cells there
        # neon 2 adds a moving cell and a spinner's two cells to its picture.
        self.assertEqual(by[("neon", "2")]["cells"], picture_cells("neon", "2") + 3)
        self.assertEqual(by[("neon", "2")]["moving"], 2)
        self.assertEqual(by[("wood", "5")]["rails"], 2)
        # an inner wall a description places among its objects is one too (neon 15: its lane)
        self.assertEqual(by[("neon", "15")]["rails"], 1)
        self.assertLessEqual(by[("wood", "1")]["gap_balls"], 1.5)
        self.assertGreater(by[("wood", "4")]["gap_balls"], by[("wood", "1")]["gap_balls"])
        self.assertEqual(by[("steam", "1")]["seconds"], 90)
        self.assertIsNone(by[("wood", "1")]["seconds"])
        self.assertEqual(by[("wood", "boss")]["balls"], 1)

    def test_a_report_adds_win_rate_and_mean_seconds(self):
        report = {"rounds": [{"style": "wood", "level": "1", "seed": s, "result": r, "gameSeconds": t}
                             for s, r, t in ((1, "won", 40.0), (2, "lost", 20.0), (3, "won", 60.0), (4, "won", 40.0))]}
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "verify.json")
            with open(path, "w") as f:
                json.dump(report, f)
            rows = {(r["style"], r["level"]): r for r in json.loads(run("--json", "--report", path).stdout)}
            self.assertEqual(rows[("wood", "1")]["win_rate"], 0.75)
            self.assertEqual(rows[("wood", "1")]["mean_seconds"], 40.0)
            self.assertNotIn("win_rate", rows[("wood", "2")])
            text = run("--report", path).stdout.splitlines()
            wood1 = next(line for line in text if line.split()[:1] == ["1"])
            self.assertIn("0.75", wood1)
            self.assertIn("40.0", wood1)
            self.assertEqual([line for line in text if not line.startswith(" ")], table_list.STYLES)

    def test_an_unreadable_report_is_one_error_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "verify.json")
            with open(path, "w") as f:
                f.write("{\"rounds\": [")
            for report in (path, os.path.join(tmp, "missing.json")):
                with self.subTest(report):
                    done = run("--report", report)
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)


if __name__ == "__main__":
    unittest.main()
