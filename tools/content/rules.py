"""The rule numbers, the autoplayer's margins and the object names that the game states once
(src/state/rules.hpp, src/bot/margins.hpp, src/state/names.hpp) and writes to data/rules.json
(`lanerun --print-rules`). The content is made to suit them and reads them here instead of
copying them, so a changed rule changes the content built from it:

    build/src/lanerun --print-rules > data/rules.json && python3 tools/content/build.py
"""

import json
import os

PATH = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "rules.json"))


class RulesError(KeyError):
    pass


def _load():
    try:
        with open(PATH, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise SystemExit("%s: %s (write it with build/src/lanerun --print-rules > data/rules.json)" % (PATH, e))


_DOC = _load()


def _get(section, *path):
    v = _DOC.get(section, {})
    for key in path:
        if not isinstance(v, dict) or key not in v:
            raise RulesError("data/rules.json has no %s %s: write it again with build/src/lanerun --print-rules" % (
                section, ".".join(path)))
        v = v[key]
    return v


def rule(owner, name):
    """A rule number by the class whose rule it is: rule("obstaculoALTO", "reach")."""
    return _get("rules", owner, name)


def margin(name):
    """One of the autoplayer's margins on top of the rules."""
    return _get("autoplayer", name)


def name(what):
    """The name of a scene object that the game finds by name or tag."""
    return _get("names", what)


# The ones several pages use.
RUN_SPEED = rule("player", "run_speed")
STEER_SPEED = rule("player", "steer_speed")
JUMP_WINDOW = rule("player", "jump_window")
SLIDE_WINDOW = rule("player", "slide_window")
START_GATE = rule("fase", "start_gate")
SEGMENT_LENGTH = rule("instanciarPLANO", "segment_length")

WALL = name("wall")
HOLE = name("hole")
SNAKE_WALL = name("snake_wall")
LANE_WARNING = name("lane_warning")
CONTINUE_BUTTON = name("continue_button")
RUNNER_TAG = name("runner_tag")
