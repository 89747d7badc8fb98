"""The one list of the game's tables: the level-state files
(assets/indications/INDICATION_LEVELS_STATES_<STYLE>.json) hold 21 entries per style,
levels 1 to 20 and the boss; an entry marked "close_dev1" is held back, every other
entry is a table that exists and must be built, pictured and tested."""
import json
import os

STYLES = ["wood", "steam", "neon"]
HELD_BACK = "close_dev1"
ENTRIES = 21


def level_of_entry(i):
    return "boss" if i == ENTRIES - 1 else str(i + 1)


def state_file(assets, style):
    return os.path.join(assets, "indications", "INDICATION_LEVELS_STATES_%s.json" % style.upper())


def tables(assets):
    """[(style, level)] of every table the level states offer, in menu order; a missing
    or malformed state file raises ValueError naming it."""
    out = []
    for style in STYLES:
        path = state_file(assets, style)
        try:
            with open(path) as f:
                states = json.load(f)["listSrtring"]
        except (OSError, ValueError, KeyError, TypeError) as e:
            raise ValueError("%s: the level states cannot be read (%s)" % (path, e))
        if not isinstance(states, list) or len(states) != ENTRIES:
            raise ValueError("%s: the level states need %d entries" % (path, ENTRIES))
        out += [(style, level_of_entry(i)) for i, s in enumerate(states) if s != HELD_BACK]
    return out
