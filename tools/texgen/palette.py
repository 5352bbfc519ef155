"""Colours and fonts shared by every picture: change them here."""

import os

# The family of the game's own font (data/Texture/Fonts holds its Bold).
FONT_DIR = os.environ.get("TEXGEN_FONT_DIR", "/usr/share/fonts/opentype/yanone-kaffeesatz")
FONTS = {
    "bold": os.path.join(FONT_DIR, "YanoneKaffeesatz-Bold.otf"),
    "regular": os.path.join(FONT_DIR, "YanoneKaffeesatz-Regular.otf"),
    "light": os.path.join(FONT_DIR, "YanoneKaffeesatz-Light.otf"),
}

# The one outline colour of the set: a deep navy, so every shape reads on sand and water.
INK = (22, 30, 58)
INK_SOFT = (58, 72, 110)
WHITE = (255, 255, 255)

# Player colours (octopus bodies): close to the game's player colour table,
# softened so they read as paint rather than pure primaries. Apart in
# brightness too (grey 85, 125, 180, 240), so the four tell apart in grey.
PLAYER = {
    "red": (212, 34, 38),
    "white": (238, 240, 248),
    "blue": (30, 134, 255),
    "yellow": (255, 192, 0),
}
PLAYER_SPOTS = {
    "red": (255, 130, 112),
    "white": (206, 214, 232),
    "blue": (140, 196, 255),
    "yellow": (255, 238, 140),
}

# Sea and sand.
WATER_DEEP = (10, 58, 110)
WATER_MID = (22, 118, 170)
WATER_LIGHT = (90, 200, 225)
SAND = (240, 214, 152)
SAND_DARK = (206, 178, 120)
SAND_LIGHT = (250, 236, 196)
REEF_TEAL = (26, 150, 150)

# Props.
WOOD = (196, 132, 70)
WOOD_DARK = (140, 86, 40)
WOOD_LIGHT = (240, 214, 176)  # the tinted crate stays pale
GOLD = (255, 200, 40)
GOLD_DARK = (210, 140, 20)
IRON = (92, 100, 118)
IRON_DARK = (56, 62, 78)
IRON_LIGHT = (150, 160, 178)
WHALE = (92, 126, 170)
WHALE_LIGHT = (160, 190, 220)

# Menus: light buttons (the highlight tints them green) on deep-sea panels.
BUTTON_TOP = (255, 255, 255)
BUTTON_BOTTOM = (214, 232, 240)
PANEL_TOP = (18, 74, 128)
PANEL_BOTTOM = (8, 36, 78)
PANEL_EDGE = (150, 220, 240)
ACCENT = (255, 214, 36)
