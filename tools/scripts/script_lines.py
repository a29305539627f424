"""What every room's script generator shares: the script being written, the way from the home
page into a room, and the ways out of it (tools/scripts/*_scripts.py import this)."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "integration")
ROLE_NAMES = {1: "Rose", 2: "Lily", 3: "Daisy"}
# Room select's pictures and the game flow's state of each room.
ROOMS = {"spa": 1, "dressup": 2, "makeover": 3}
NEXT = "LAYOUT_MENU_FRAME/Image_arrow_right"
BACK = "LAYOUT_MENU_FRAME/Image_arrow_left"
DONE = "LAYOUT_MENU_FRAME/Button_done"
PASS = "LAYOUT_GAME_PASS"
MENU = "LAYOUT_GAME_MENU/"
# Where each room's panel starts on the 720 x 960 screen the room scripts were written for: an
# `origin` at it makes the same touches land on the same places of the room on any screen shape.
ROOM_ORIGIN = {"spa": "LAYOUT_GAME_CONTENT/Panel_spa 40 0",
               "makeover": "LAYOUT_GAME_CONTENT/Panel_make_over 40 0",
               "dressup": "LAYOUT_GAME_CONTENT/Panel_dress_up 40 0"}


def mark(s, kind, name):
    """Labels the frames from here on for the frame benchmark (bench/frame_bench.py): KIND is
    play, panel or switch."""
    s("mark %s %s" % (kind, name))


class Script:
    def __init__(self):
        self.lines = []
        self.shoot = None

    def __call__(self, *lines):
        self.lines.extend(lines)

    def comment(self, text):
        self.lines.append("")
        self.lines.extend("# " + line for line in text.split("\n"))

    def text(self):
        return "\n".join(self.lines).strip("\n") + "\n"

    def shot(self, name):
        """A screenshot, unless the script is a run without pictures (`shoot` unset)."""
        if self.shoot:
            self.shoot(name)

    def include(self, other):
        """Another generator's lines (its directives stay its own)."""
        self.lines.extend(line for line in other.lines if not line.startswith("#!"))


def start(s, comment=None):
    """The run's start up to the home page; no sign-in (it takes every touch of the home page)."""
    if comment:
        s("# " + comment)
    s("set-store Enum_SaveID_LoginDay int 7",
      "wait-until-visible LAYOUT_HOME_PAGE/Button_start 12",
      "wait-until-hidden LAYOUT_LOADING/Panel_loading 5",
      "wait 1")


def choose(s, room, role):
    """Home page -> room select -> ROOM with princess ROLE, up to the room's play world."""
    mark(s, "switch", "home-to-rooms")
    s("tap-widget LAYOUT_HOME_PAGE/Button_start")
    pick_room(s, room, role)


def pick_room(s, room, role, wait_rooms=True):
    """On room select's room question: ROOM, then princess ROLE, through the play cover."""
    if wait_rooms:
        s("wait-until-visible LAYOUT_ROOM_SELECT/Panel_room/Image_%s 3" % room, "wait 1.2")
    s("tap-widget LAYOUT_ROOM_SELECT/Panel_room/Image_%s" % room,
      "wait-until-visible LAYOUT_ROOM_SELECT/Panel_role/Image_role_%s 2" % role,
      "wait 0.6")
    mark(s, "switch", "rooms-to-" + room)
    s("tap-widget LAYOUT_ROOM_SELECT/Panel_role/Image_role_%s" % role,
      "wait-until-visible LAYOUT_LOADING/Panel_loading 3",
      "wait-until-hidden LAYOUT_LOADING/Panel_loading 8",
      "expect-state game %d" % ROOMS[room])


def done_to_pass(s, button, pressed, *then):
    """Done, `pressed` s for its squash, the reward state and the level pass with BUTTON (the
    way it leads on); then the lines `then`."""
    mark(s, "panel", "level-pass")
    s("tap-widget " + DONE, "wait %g" % pressed, "expect-state game 4",
      "wait-until-visible %s/%s 3" % (PASS, button), *then)


def leave_by_back(s):
    """The back key in a room, and Yes: the home page."""
    s("key back", "wait 0.8", "tap-widget LAYOUT_MESSAGE_BOX/Button_yes",
      "wait-until-visible LAYOUT_HOME_PAGE/Button_start 4", "wait 1")


def write(scripts):
    """Writes each (file name, maker) of `scripts` into tests/integration."""
    for name, make in scripts:
        os.makedirs(os.path.dirname(os.path.join(OUT, name)), exist_ok=True)
        with open(os.path.join(OUT, name), "w") as f:
            f.write(make().text())
