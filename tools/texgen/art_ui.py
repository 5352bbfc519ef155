"""Menu buttons and labels, menu panels, banners, rank plates and the loading text.

Buttons are light (the highlight tints them green); labels are white words on
a dark pill, since they sit on the deep-blue menu panel.
"""

import math
import random

import art_creatures
import palette as P
from art_scenes import scatter_bubbles
from canvas import shade, star_points, stroke_polygon

BUTTON_TEXT = {
    "Cancel.png": "CANCEL",
    "Confirm.png": "CONFIRM",
    "CreditsButton.png": "CREDITS",
    "QuitGame.png": "QUIT GAME",
    "Restart.png": "RESTART",
    "Resume.png": "RESUME",
    "HowToPlay.png": "HOW TO PLAY",
    "OptionsButton.png": "OPTIONS",
    "Fullscreen.png": "FULLSCREEN",
    "Windowed.png": "WINDOWED",
    "Muted.png": "MUTED",
    "Unmuted.png": "UNMUTED",
}

LABEL_TEXT = {
    "MuteAllSoundButton.png": "MUTE ALL SOUND",
    "MuteBackgroundMusicButton.png": "MUTE MUSIC",
    "ToggleFullScreen.png": "FULL SCREEN",
}


def _button_frame(cv):
    W, H = cv.w, cv.h
    m, r, ow = W * 0.035, H * 0.26, W * 0.02
    shadow = cv.new_layer()
    shadow.rrect(m, m + H * 0.06, W - m, H - m * 0.4, r, fill=(10, 20, 40, 110))
    shadow.blur(4)
    cv.composite(shadow)
    box = (m, m, W - m, H - m * 1.6)
    cv.rrect(*box, r, fill=P.INK)
    inner = (box[0] + ow, box[1] + ow, box[2] - ow, box[3] - ow)
    cv.paint(cv.rrect_mask(*inner, r - ow), cv.linear_gradient(P.BUTTON_TOP, P.BUTTON_BOTTOM, True, inner[1],
                                                                 inner[3]))
    cv.note("frame", inner, "button edge", radius=r - ow)
    # Glossy upper band.
    gloss = (inner[0] + ow, inner[1] + ow * 0.6, inner[2] - ow, (inner[1] + inner[3]) / 2)
    cv.rrect(*gloss, (gloss[3] - gloss[1]) / 2, fill=(255, 255, 255, 150))
    return box


def _button_text_size(cv, box):
    """One letter size for every button: the largest at which the longest word fits."""
    width = (box[2] - box[0]) * 0.84
    probe = cv.new_layer()
    return min(probe.text(0, 0, t, cv.h * 0.32, P.INK, max_width=width) for t in BUTTON_TEXT.values())


def button(cv, label):
    box = _button_frame(cv)
    cy = (box[1] + box[3]) / 2 + cv.h * 0.02
    cv.text(cv.w / 2, cy, label, _button_text_size(cv, box), P.INK, stroke=cv.h * 0.006, stroke_fill=P.INK)


def toggle_placeholder(cv):
    """A light button holding a switch in its off position."""
    box = _button_frame(cv)
    W, H = cv.w, cv.h
    cy = (box[1] + box[3]) / 2
    ow = W * 0.016
    cv.rrect(W * 0.30, cy - H * 0.16, W * 0.70, cy + H * 0.16, H * 0.16, fill=(170, 180, 196), outline=P.INK,
             width=ow)
    cv.circle(W * 0.30 + H * 0.16, cy, H * 0.12, fill=(255, 255, 255), outline=P.INK, width=ow)


def label(cv, text):
    W, H = cv.w, cv.h
    cv.rrect(W * 0.04, H * 0.18, W * 0.96, H * 0.82, H * 0.32, fill=(8, 28, 60, 170))
    probe = cv.new_layer()
    size = min(probe.text(0, 0, t, H * 0.30, P.INK, max_width=W * 0.84) for t in LABEL_TEXT.values())
    cv.text(W / 2, H * 0.52, text, size, (255, 255, 255), stroke=H * 0.03, stroke_fill=P.INK)


# Panels (3:4) ----------------------------------------------------------------

# Where the menus put their buttons and labels on a 12 x 16 panel, as parts of
# its width and height from the top left: the pause menu's column of buttons,
# the options menu's labels and toggles, the confirm and end menus' pair, and
# the information panels' Cancel button. Pictures keep out of these.
PAUSE_COLUMN = (1 / 3, 1 / 16, 2 / 3, 15 / 16)
OPTION_ROWS = (1 / 6, 3 / 16, 5 / 6, 11 / 16)
BUTTON_PAIR = (1 / 8, 7 / 16, 7 / 8, 9 / 16)
INFO_CANCEL = (1 / 3, 13 / 16, 2 / 3, 15 / 16)


def _slot(cv, part, what):
    W, H = cv.w, cv.h
    cv.note("slot", (part[0] * W, part[1] * H, part[2] * W, part[3] * H), what)


def _panel(cv, title=None):
    """The deep-sea panel: a navy border, a pale frame line and sea grass in the
    bottom corners, all inside the line. Returns the area inside the line."""
    W, H = cv.w, cv.h
    m, r = W * 0.03, W * 0.08
    ow = W * 0.014
    cv.rrect(m, m, W - m, H - m, r, fill=P.INK)
    inner = (m + ow, m + ow, W - m - ow, H - m - ow)
    cv.paint(cv.rrect_mask(*inner, r - ow), cv.linear_gradient(P.PANEL_TOP, P.PANEL_BOTTOM, True))
    cv.rrect(inner[0] + ow, inner[1] + ow, inner[2] - ow, inner[3] - ow, r - 2 * ow, outline=P.PANEL_EDGE,
             width=ow * 0.6)
    edge = ow * 2.3
    inside = (m + edge, m + edge, W - m - edge, H - m - edge)
    cv.note("frame", inside, "panel frame line", radius=r - edge)
    # Sea grass growing from just above the frame line in the bottom corners.
    for side in (0.14, 0.86):
        for k in range(3):
            x = W * (side + (k - 1) * 0.028)
            tall = H * (0.07 + 0.03 * ((k + 1) % 3))
            base = inside[3] - H * 0.012
            pts = [(x + math.sin(t * 0.9 + k * 2) * W * 0.010, base - tall * t / 8) for t in range(9)]
            widths = [W * 0.022 * (1 - t / 10) for t in range(9)]
            blade = stroke_polygon(pts, widths)
            cv.polygon(blade, fill=(60, 170, 120), outline=(20, 80, 70), width=W * 0.004)
            xs, ys = [p[0] for p in blade], [p[1] for p in blade]
            cv.note("decoration", (min(xs) - W * 0.002, min(ys) - W * 0.002, max(xs) + W * 0.002,
                                   max(ys) + W * 0.002), "sea grass")
    if title:
        cv.text(W / 2, H * 0.11, title, H * 0.052, (255, 255, 255), stroke=H * 0.006, stroke_fill=P.INK,
                max_width=W * 0.7)
        cv.polyline([(W * 0.25, H * 0.152), (W * 0.75, H * 0.152)], P.ACCENT, H * 0.006)
        cv.note("decoration", (W * 0.25 - H * 0.003, H * 0.149, W * 0.75 + H * 0.003, H * 0.155), "underline")
    return inside


def _edge_bubbles(cv, seed, count):
    """Small bubbles rising up the panel's side margins, clear of every word and icon."""
    W, H = cv.w, cv.h
    rnd = random.Random(seed)
    for x0, x1 in ((W * 0.06, W * 0.14), (W * 0.86, W * 0.94)):
        scatter_bubbles(cv, rnd, count // 2, region=(x0, H * 0.16, x1, H * 0.86), pad=W * 0.012,
                        sizes=(0.006, 0.014), ring=(170, 230, 250, 150), width=W * 0.0035, shine=False)


def pause_panel(cv):
    """The backing of the pause, end, confirm and options menus. Their buttons
    and labels take the middle of the panel, so the picture keeps to its
    corners: four small friends inside the frame line, two among the sea grass."""
    W, H = cv.w, cv.h
    _panel(cv)
    for part, what in ((PAUSE_COLUMN, "pause buttons"), (OPTION_ROWS, "options labels and toggles"),
                       (BUTTON_PAIR, "confirm and end buttons")):
        _slot(cv, part, what)
    friends = cv.new_layer()
    for key, x, y, facing in (("red", 0.185, 0.12, -30), ("white", 0.815, 0.12, 210), ("blue", 0.20, 0.76, 30),
                              ("yellow", 0.80, 0.76, 150)):
        art_creatures.draw_octopus(friends, W * x, H * y, W * 0.075, P.PLAYER[key], P.PLAYER_SPOTS[key], facing)
    cv.composite(friends)


def _keycap(cv, x, y, s, text):
    ow = s * 0.08
    cv.rrect(x - s / 2, y - s / 2 + s * 0.06, x + s / 2, y + s / 2 + s * 0.06, s * 0.18, fill=(120, 140, 170))
    cv.rrect(x - s / 2, y - s / 2, x + s / 2, y + s / 2, s * 0.18, fill=(245, 248, 255), outline=P.INK, width=ow)
    cv.text(x, y + s * 0.03, text, s * 0.48, P.INK, max_width=s * 0.8, record=False)
    cv.note("decoration", (x - s / 2 - ow / 2, y - s / 2 - ow / 2, x + s / 2 + ow / 2, y + s / 2 + s * 0.06 + ow / 2),
            "key " + (text or "arrow"))


def _arrow_cap(cv, x, y, s, angle):
    _keycap(cv, x, y, s, "")
    a = math.radians(angle)
    pts = [(0, -0.24), (0.2, 0.1), (-0.2, 0.1)]
    rot = [(x + (px * math.cos(a) - py * math.sin(a)) * s, y + (px * math.sin(a) + py * math.cos(a)) * s)
           for px, py in pts]
    cv.polygon(rot, fill=P.INK)


def _stick_icon(cv, x, y, s):
    ow = s * 0.05
    cv.note("decoration", (x - s * 0.75, y - s * 0.75, x + s * 0.75, y + s * 0.75), "stick")
    cv.circle(x, y, s * 0.5, fill=(60, 70, 96), outline=P.INK, width=ow)
    cv.circle(x + s * 0.12, y - s * 0.1, s * 0.3, fill=(210, 218, 232), outline=P.INK, width=ow)
    for a in (0, 90, 180, 270):
        ax = x + math.cos(math.radians(a)) * s * 0.62
        ay = y + math.sin(math.radians(a)) * s * 0.62
        pts = [(ax + math.cos(math.radians(a)) * s * 0.12, ay + math.sin(math.radians(a)) * s * 0.12),
               (ax + math.cos(math.radians(a + 90)) * s * 0.1, ay + math.sin(math.radians(a + 90)) * s * 0.1),
               (ax + math.cos(math.radians(a - 90)) * s * 0.1, ay + math.sin(math.radians(a - 90)) * s * 0.1)]
        cv.polygon(pts, fill=P.ACCENT)


def _trigger_icon(cv, x, y, s, text="RT"):
    ow = s * 0.05
    pts = [(x - s * 0.45, y + s * 0.35), (x - s * 0.45, y - s * 0.05), (x - s * 0.2, y - s * 0.40),
           (x + s * 0.45, y - s * 0.40), (x + s * 0.45, y + s * 0.35)]
    cv.polygon(pts, fill=(210, 218, 232), outline=P.INK, width=ow)
    cv.text(x + s * 0.02, y, text, s * 0.36, P.INK, record=False)
    cv.note("decoration", (x - s * 0.48, y - s * 0.43, x + s * 0.48, y + s * 0.38), "trigger")


def controls_panel(cv):
    W, H = cv.w, cv.h
    _panel(cv, "HOW TO PLAY")
    _slot(cv, INFO_CANCEL, "Cancel button")
    white = (255, 255, 255)
    sub = (170, 226, 246)
    x_icon, x_text = W * 0.27, W * 0.43
    text_width = W * 0.45
    row = H * 0.245
    cv.text(W / 2, H * 0.19, "GAMEPAD", H * 0.030, sub)
    cv.text(W / 2, H * 0.772, "Bump the others, grab the bubbles!", H * 0.026, P.ACCENT, max_width=W * 0.74)
    _stick_icon(cv, x_icon, row, H * 0.080)
    cv.text(x_text, row, "Left stick aims", H * 0.036, white, anchor="lm", max_width=text_width)
    row += H * 0.100
    _trigger_icon(cv, x_icon, row, H * 0.080)
    cv.text(x_text, row - H * 0.018, "Hold right trigger", H * 0.034, white, anchor="lm", max_width=text_width)
    cv.text(x_text, row + H * 0.024, "to charge", H * 0.034, white, anchor="lm", max_width=text_width)
    row += H * 0.092
    cv.text(x_icon, row, "GO!", H * 0.042, P.ACCENT, stroke=H * 0.004, stroke_fill=P.INK)
    cv.text(x_text, row, "Release to launch", H * 0.036, white, anchor="lm", max_width=text_width)

    cv.polyline([(W * 0.18, H * 0.505), (W * 0.82, H * 0.505)], (90, 150, 200), H * 0.003)
    cv.note("decoration", (W * 0.18 - H * 0.002, H * 0.503, W * 0.82 + H * 0.002, H * 0.507), "rule")
    cv.text(W / 2, H * 0.54, "KEYBOARD", H * 0.030, sub)
    k = H * 0.05
    ky = H * 0.612
    # W A S D and the arrows launch player one.
    for dx, dy, t in ((0, -1, "W"), (-1, 0, "A"), (0, 0, "S"), (1, 0, "D")):
        _keycap(cv, W * 0.26 + dx * k * 1.1, ky + dy * k * 1.05 + k * 0.5, k, t)
    for dx, dy, ang in ((0, -1, 0), (-1, 0, -90), (0, 0, 180), (1, 0, 90)):
        _arrow_cap(cv, W * 0.50 + dx * k * 1.1, ky + dy * k * 1.05 + k * 0.5, k, ang)
    cv.text(W * 0.74, ky - k * 0.1, "launch", H * 0.032, white, max_width=W * 0.2)
    cv.text(W * 0.74, ky + k * 0.5, "player 1:", H * 0.026, sub, max_width=W * 0.2)
    cv.text(W * 0.74, ky + k * 1.05, "the red octopus", H * 0.026, sub, max_width=W * 0.2)
    _keycap(cv, W * 0.27, H * 0.708, k, "Esc")
    cv.text(W * 0.36, H * 0.708, "pauses the game", H * 0.032, white, anchor="lm", max_width=W * 0.5)
    _edge_bubbles(cv, 5, 22)


def credits_panel(cv):
    W, H = cv.w, cv.h
    _panel(cv, "CREDITS")
    white = (255, 255, 255)
    sub = (170, 226, 246)
    lines = [
        ("BRINEWHIRL", H * 0.050, P.ACCENT),
        ("a party game for four octopuses", H * 0.030, white),
        ("", 0, None),
        ("Game, code and levels", H * 0.028, sub),
        ("The Brinewhirl team", H * 0.036, white),
        ("", 0, None),
        ("Pictures and sounds", H * 0.028, sub),
        ("Drawn and played by our own tools", H * 0.032, white),
        ("", 0, None),
        ("Lettering", H * 0.028, sub),
        ("Yanone Kaffeesatz by Jan Gerner", H * 0.032, white),
        ("", 0, None),
        ("Thanks for playing!", H * 0.036, P.ACCENT),
    ]
    _slot(cv, INFO_CANCEL, "Cancel button")
    y = H * 0.22
    for text, size, colour in lines:
        if not text:
            y += H * 0.025
            continue
        cv.text(W / 2, y, text, size, colour, max_width=W * 0.72)
        y += size * 1.45
    _edge_bubbles(cv, 6, 22)


# Banners, plates and prompts ---------------------------------------------------

def banner(cv, text, fill=P.ACCENT, burst=True):
    """A big word with a thick outline on a starburst."""
    W, H = cv.w, cv.h
    if burst:
        pts = star_points(W / 2, H / 2, W * 0.49, W * 0.38, 18, -90)
        pts = [(x, H / 2 + (y - H / 2) * (H / W) * 0.98) for x, y in pts]
        cv.polygon(pts, fill=(255, 255, 255), outline=P.INK, width=H * 0.025)
        inner = [(W / 2 + (x - W / 2) * 0.9, H / 2 + (y - H / 2) * 0.9) for x, y in pts]
        cv.polygon(inner, fill=(120, 210, 240))
    shadow = cv.new_layer()
    shadow.text(W / 2 + H * 0.02, H * 0.54 + H * 0.03, text, H * 0.34, (10, 20, 40, 160), stroke=H * 0.04,
                stroke_fill=(10, 20, 40, 160), max_width=W * 0.72)
    shadow.blur(3)
    cv.composite(shadow)
    cv.text(W / 2, H * 0.54, text, H * 0.34, fill, stroke=H * 0.035, stroke_fill=P.INK, max_width=W * 0.72)


def rank_plate(cv, rank):
    W = cv.w
    cx = cy = W / 2
    ow = W * 0.025
    fills = {1: (255, 206, 40), 2: (200, 212, 228), 3: (222, 148, 84), 4: (120, 190, 230)}
    col = fills[rank]
    # Ribbon tails.
    for side in (-1, 1):
        tail = [(cx + side * W * 0.10, cy + W * 0.18), (cx + side * W * 0.30, cy + W * 0.47),
                (cx + side * W * 0.20, cy + W * 0.44), (cx + side * W * 0.16, cy + W * 0.49),
                (cx + side * W * 0.02, cy + W * 0.20)]
        cv.polygon(tail, fill=(230, 60, 70) if rank == 1 else (60, 110, 200), outline=P.INK, width=ow)
    cv.polygon(star_points(cx, cy - W * 0.04, W * 0.40, W * 0.34, 16, -90), fill=shade(col, -0.15),
               outline=P.INK, width=ow)
    cv.circle(cx, cy - W * 0.04, W * 0.29, fill=col, outline=P.INK, width=ow)
    cv.ring(cx, cy - W * 0.04, W * 0.24, ow * 0.6, (255, 255, 255, 170))
    suffix = {1: "st", 2: "nd", 3: "rd", 4: "th"}[rank]
    size = cv.text(cx - W * 0.05, cy - W * 0.02, str(rank), W * 0.36, P.INK)
    cv.text(cx + W * 0.12, cy - W * 0.12, suffix, size * 0.38, P.INK)


def prompt(cv, text):
    W, H = cv.w, cv.h
    cv.rrect(W * 0.02, H * 0.12, W * 0.98, H * 0.88, H * 0.38, fill=P.INK)
    cv.rrect(W * 0.02 + H * 0.05, H * 0.17, W * 0.98 - H * 0.05, H * 0.83, H * 0.33, fill=(255, 255, 255))
    cv.text(W / 2, H * 0.53, text, H * 0.36, P.INK, max_width=W * 0.88)


def loading_text(cv):
    W, H = cv.w, cv.h
    cv.text(W * 0.47, H * 0.52, "LOADING", H * 0.48, (255, 255, 255), stroke=H * 0.05, stroke_fill=P.INK,
            max_width=W * 0.72)
    for i in range(3):
        cv.circle(W * (0.86 + i * 0.045), H * 0.66, H * 0.06, fill=(255, 255, 255), outline=P.INK, width=H * 0.03)


def score_box(cv):
    """Backing for a score text: a pale rounded plate."""
    W, H = cv.w, cv.h
    m = H * 0.06
    shadow = cv.new_layer()
    shadow.rrect(m, m * 1.8, W - m, H - m * 0.5, H * 0.25, fill=(10, 20, 40, 120))
    shadow.blur(3)
    cv.composite(shadow)
    cv.rrect(m, m, W - m, H - m * 1.4, H * 0.25, fill=(255, 255, 255), outline=P.INK, width=H * 0.04)
    cv.rrect(m * 2.2, m * 2.2, W - m * 2.2, H - m * 2.6, H * 0.19, fill=None, outline=(200, 214, 228),
             width=H * 0.02)
    for x in (0.08, 0.92):
        cv.ring(W * x, H * 0.47, H * 0.035, H * 0.015, (160, 200, 230))
