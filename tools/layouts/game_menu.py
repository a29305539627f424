#!/usr/bin/env python3
"""Writes content/layouts/ui/layout/game_menu.json (layout 7, the tool menu) from the tool list
of tools/artgen/catalog.py: every tool picture by its widget name at its page place, its shadow
below it and its tick ("Image_pass") hidden on it. Run it again after the tools change:

    python3 tools/layouts/game_menu.py

Pages: the spa and makeover bars are one wide panel each, one page per step, 768 units apart;
the tools of step s lie within x 768·s … 768·s + 640. The dress-up tools stand in a column on
the left. Everything a room shows starts hidden: the game flow's reset shows what the room needs.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "artgen"))
import catalog  # noqa: E402

OUT = os.path.join(ROOT, "content", "layouts", "ui", "layout", "game_menu.json")

PAGE = 768
BAR_HEIGHT = 190       # the tool strip inside the bar
BAR_Y = 20             # above the page dots
TOOL_Y = 95            # tool centres in the strip
DRESSUP_X = 75
DRESSUP_YS = [610, 500, 390, 280, 170, 60]   # the top one clear of the frame's menu button
CLEAR_AT = [80, 430]   # above the bar on the left, clear of the frame's Back arrow (76, 300)

# Page of each tool and its x within the page.
SPA_PAGES = [
    [(0, 200), (1, 440)],
    [(2, 200), (3, 440)],
    [(4, 200), (5, 440)],
    [(6, 200), (7, 440)],
    [(8, 200), (9, 440)],
    [(10, 150), (11, 320), (12, 490)],
    [(13, 110), (14, 250), (15, 390), (16, 530)],
    [(17, 200), (18, 440)],
    [(19, 200), (20, 440)],
]
MAKEOVER_PAGES = [
    [(21, 200), (22, 440)],
    [(23, 100), (24, 240), (25, 400), (26, 540)],
    [(27, 80), (28, 180), (29, 280), (30, 390), (31, 480), (32, 570)],
    [(33, 110), (34, 250), (35, 390), (36, 530)],
    [(37, 110), (38, 250), (39, 390), (40, 530)],
    [(41 + k, 50 + 77 * k) for k in range(8)],
    [(49, 200), (50, 440)],
    [(51, 200), (52, 440)],
]


def frame(name):
    return {"path": name, "kind": "frame"}


def tools_by_type():
    out = {}
    for (t, widget, stem, _, _) in catalog.SPA_TOOLS:
        out[t] = (widget, stem, (140, 140))
    for (t, widget, stem, size, _, _) in catalog.MK_TOOLS:
        out[t] = (widget, stem, size)
    assert sorted(out) == list(range(63)), sorted(out)
    return out


def tool(widget, stem, size, position, visible=True):
    """The shadow (same size, offset drawn in) goes first so it lies under the tool."""
    w, h = size
    shadow = {"type": "ImageView", "name": widget + "_shadow", "image": frame(stem + "_shadow.png"),
              "ignoreSize": False, "size": [w, h], "position": position}
    picture = {"type": "ImageView", "name": widget, "image": frame(stem + ".png"), "ignoreSize": False,
               "size": [w, h], "position": position, "touchEnabled": True, "children": [
                   {"type": "ImageView", "name": "Image_pass", "image": frame("item_pass.png"),
                    "position": [w - 24, h - 24], "zOrder": 5, "visible": False}]}
    if not visible:
        shadow["visible"] = False
        picture["visible"] = False
    return [shadow, picture]


def bar(name, pages, tools):
    children = []
    for page, row in enumerate(pages):
        for (t, x) in row:
            widget, stem, size = tools[t]
            children += tool(widget, stem, size, [PAGE * page + x, TOOL_Y])
    return {"type": "Panel", "name": name, "size": [PAGE * len(pages), BAR_HEIGHT], "position": [0, BAR_Y],
            "visible": False, "children": children}


def main():
    tools = tools_by_type()
    dressup = []
    for t, y in zip(range(57, 63), DRESSUP_YS):
        widget, stem, size = tools[t]
        dressup += tool(widget, stem, size, [DRESSUP_X, y])
    clears = []
    for t in range(53, 57):
        widget, stem, size = tools[t]
        clears += tool(widget, stem, size, CLEAR_AT, visible=False)
    bottom = {"type": "Panel", "name": "Panel_menu", "size": [640, 210], "position": [0, 0], "visible": False,
              "children": [
                  {"type": "ImageView", "name": "Image_bg", "image": frame("toolbar_bg.png"), "anchor": [0.5, 0],
                   "position": [320, 0]},
                  {"type": "Panel", "name": "Panel_dot", "size": [640, 24], "position": [0, 0]},
                  {"type": "CheckBox", "name": "CheckBox", "background": frame("toolbar_dot_off.png"),
                   "cross": frame("toolbar_dot_on.png"), "position": [320, 12], "touchEnabled": False,
                   "visible": False},
                  bar("Panel_spa_items", SPA_PAGES, tools),
                  bar("Panel_makeover_items", MAKEOVER_PAGES, tools),
              ]}
    column = {"type": "Panel", "name": "Panel_dressup", "size": [150, 680], "position": [0, 150], "visible": False,
              "children": [{"type": "ImageView", "name": "Image_bg", "image": frame("toolbar_dressup_bg.png"),
                            "anchor": [0, 0], "position": [0, 0]}] + dressup}
    # Between the frame's Next arrow (y 244-356) and its gift icon (y 714-846) on the right.
    submenu = {"type": "Panel", "name": "Panel_submenu", "size": [150, 350], "position": [485, 365], "visible": False,
               "children": [
                   {"type": "ImageView", "name": "Image_submenu_bg", "image": frame("toolbar_submenu_bg.png"),
                    "position": [75, 175]},
                   {"type": "ScrollView", "name": "ScrollView", "size": [130, 326], "position": [10, 12],
                    "direction": "vertical", "bounce": True, "inertia": True, "clipping": True},
                   {"type": "ImageView", "name": "Image_template", "image": frame("toolbar_cell.png"),
                    "position": [75, 280], "visible": False, "children": [
                        {"type": "ImageView", "name": "Image_lock",
                         "image": {"path": "libao/common_ui/suo_xx.png", "kind": "file"},
                         "position": [84, 32], "zOrder": 5, "visible": False}]},
               ]}
    layout = {
        "format": "velmora-layout", "version": 1,
        "root": {
            "type": "Panel", "name": "LAYOUT_GAME_MENU", "size": [640, 960],
            "children": [
                {"type": "Panel", "name": "Panel_touch", "size": [640, 960], "position": [0, 0]},
                {"type": "Panel", "name": "Panel_menu", "size": [640, 960], "position": [0, 0], "visible": False,
                 "children": [bottom, column] + clears},
                submenu,
            ],
        },
    }
    text = render(layout) + "\n"
    with open(OUT, "w") as f:
        f.write(text)


def render(value, indent=0):
    """One widget a line (its children indented below it) keeps the file readable and its diffs small."""
    pad = "  " * indent
    if isinstance(value, dict) and "children" in value and "root" not in value:
        head = {k: v for k, v in value.items() if k != "children"}
        inner = json.dumps(head, separators=(", ", ": "))[:-1]
        kids = ",\n".join(render(c, indent + 1) for c in value["children"])
        return pad + inner + ', "children": [\n' + kids + "\n" + pad + "]}"
    if isinstance(value, dict) and "root" in value:
        return '{"format": "velmora-layout", "version": 1,\n"root":\n' + render(value["root"], 1) + "\n}"
    return pad + json.dumps(value, separators=(", ", ": "))


if __name__ == "__main__":
    main()
