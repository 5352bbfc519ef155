"""Props and effects: crown, chains, ring, anchor, balls, crates, bubbles,
particles, the charge bar and tip, and the match-clock wedge.

Pictures that the game tints are drawn white or pale, with grey shading, so
the tint colours them without losing the shape.
"""

import math
import random

from PIL import Image

import palette as P
from canvas import Canvas, ellipse_points, lerp, mix, shade, star_points, stroke_polygon

OUTLINE = 5.0


def _ow(cv):
    return OUTLINE * cv.w / 256.0


# Crown -----------------------------------------------------------------------

def crown(cv):
    """Drawn to read at about 33 pixels: it fills its square, in a bold outline."""
    W, H = cv.w, cv.h
    ow = _ow(cv) * 2.0
    base_y, top_y = H * 0.86, H * 0.12
    pts = [(W * 0.07, base_y), (W * 0.07, H * 0.30), (W * 0.28, H * 0.50), (W * 0.32, top_y + H * 0.04),
           (W * 0.50, H * 0.44), (W * 0.68, top_y + H * 0.04), (W * 0.72, H * 0.50), (W * 0.93, H * 0.30),
           (W * 0.93, base_y)]
    cv.polygon(pts, fill=P.GOLD)
    cv.paint(cv.polygon_mask(pts), cv.linear_gradient((255, 240, 150, 255), P.GOLD_DARK + (255,), True,
                                                        top_y, base_y))
    cv.polygon(pts, outline=P.INK, width=ow)
    band = (W * 0.05, H * 0.68, W * 0.95, H * 0.88)
    cv.rrect(*band, H * 0.04, fill=P.GOLD_DARK, outline=P.INK, width=ow)
    for x, col in ((0.28, (230, 40, 60)), (0.50, (40, 120, 240)), (0.72, (40, 190, 90))):
        cv.circle(W * x, H * 0.78, W * 0.06, fill=col, outline=P.INK, width=ow * 0.6)
    for x, y in ((0.07, 0.30), (0.32, 0.16), (0.68, 0.16), (0.93, 0.30), (0.5, 0.44)):
        cv.circle(W * x, H * y, W * 0.05, fill=(255, 250, 220), outline=P.INK, width=ow * 0.6)
    cv.polyline([(W * 0.18, H * 0.58), (W * 0.28, H * 0.61)], (255, 255, 230), ow * 0.6)


# Chains ----------------------------------------------------------------------

def chain_horizontal(cv, links=4):
    """Links along x; the picture repeats seamlessly left to right."""
    W, H = cv.w, cv.h
    pitch = W / links
    cy = H / 2
    ow = OUTLINE * H / 128.0
    for i in range(-1, links + 1):
        # A link seen flat (an oval ring) and, half a pitch on, one seen edge-on (a bar).
        x = i * pitch + pitch * 0.25
        _oval_ring(cv, x, cy, pitch * 0.40, H * 0.30, H * 0.12, ow)
    for i in range(-1, links + 1):
        x = i * pitch + pitch * 0.75
        cv.rrect(x - pitch * 0.42, cy - H * 0.08, x + pitch * 0.42, cy + H * 0.08, H * 0.08, fill=P.IRON_LIGHT,
                 outline=P.INK, width=ow)
        cv.polyline([(x - pitch * 0.30, cy - H * 0.02), (x + pitch * 0.30, cy - H * 0.02)], (220, 228, 240), ow * 0.6)


def _oval_ring(cv, x, y, rx, ry, thick, ow):
    cv.ellipse(x, y, rx, ry, fill=P.IRON, outline=P.INK, width=ow)
    # The hole: its outline, with the inside cleared.
    cv.ellipse(x, y, rx - thick, ry - thick, fill=(0, 0, 0, 0), outline=P.INK, width=ow)
    cv.polyline(ellipse_points(x, y, rx - thick * 0.5, ry - thick * 0.5, n=20, a0=200, a1=290), P.IRON_LIGHT,
                ow * 0.7)


def chain_vertical(cv):
    """The horizontal chain turned upright; it repeats seamlessly top to bottom."""
    horiz = Canvas(cv.h, cv.w, cv.ss)
    chain_horizontal(horiz)
    cv.img.alpha_composite(horiz.img.transpose(Image.ROTATE_90))


# Ring buoy (tinted) ----------------------------------------------------------

def white_buoy(cv):
    W = cv.w
    cx = cy = W / 2
    ow = _ow(cv) * 2.0
    r_out, r_in = W * 0.455, W * 0.22
    cv.circle(cx, cy, r_out, fill=(255, 255, 255), outline=P.INK, width=ow)
    # Four pale bands, the rope and the hole.
    for k in range(4):
        a0 = k * 90 + 20
        pts = ellipse_points(cx, cy, r_out - ow / 2, r_out - ow / 2, n=16, a0=a0, a1=a0 + 40)
        pts += ellipse_points(cx, cy, r_in, r_in, n=16, a0=a0 + 40, a1=a0)
        cv.polygon(pts, fill=(205, 212, 222))
    cv.ring(cx, cy, (r_out + r_in) / 2, W * 0.02, (170, 178, 190))
    cv.circle(cx, cy, r_in, fill=(0, 0, 0, 0), outline=P.INK, width=ow)  # clears the hole
    cv.polyline(ellipse_points(cx, cy, r_out * 0.86, r_out * 0.86, n=20, a0=200, a1=250), (255, 255, 255), ow * 0.9)


# Anchor ----------------------------------------------------------------------

def anchor(cv):
    W, H = cv.w, cv.h
    ow = _ow(cv)
    cx = W / 2
    iron = P.IRON
    # Shank and stock.
    arm = ellipse_points(cx, H * 0.52, W * 0.34, H * 0.30, n=40, a0=20, a1=160)
    cv.polyline(arm, P.INK, W * 0.10 + ow * 2, caps=False)
    cv.polyline(arm, iron, W * 0.10, caps=False)
    cv.rrect(cx - W * 0.05, H * 0.20, cx + W * 0.05, H * 0.84, W * 0.03, fill=iron, outline=P.INK, width=ow)
    cv.rrect(cx - W * 0.22, H * 0.26, cx + W * 0.22, H * 0.33, W * 0.03, fill=iron, outline=P.INK, width=ow)
    cv.ring(cx, H * 0.13, W * 0.075, W * 0.045 + ow * 2, P.INK)
    cv.ring(cx, H * 0.13, W * 0.075, W * 0.045, iron)
    # Flukes at the arm ends.
    for side in (-1, 1):
        ex, ey = arm[0] if side > 0 else arm[-1]
        tip = [(ex - side * W * 0.01, ey - H * 0.12), (ex + side * W * 0.08, ey + H * 0.02),
               (ex - side * W * 0.08, ey + H * 0.03)]
        cv.polygon(tip, fill=iron, outline=P.INK, width=ow)
    cv.polygon([(cx, H * 0.92), (cx - W * 0.09, H * 0.80), (cx + W * 0.09, H * 0.80)], fill=iron,
               outline=P.INK, width=ow)
    cv.polyline([(cx - W * 0.015, H * 0.36), (cx - W * 0.015, H * 0.74)], P.IRON_LIGHT, ow * 0.8)


# Balls -----------------------------------------------------------------------

BALL_COLOURS = {
    "red": ((236, 48, 48), (255, 255, 255)),
    "white": ((255, 255, 255), (200, 214, 230)),
    "blue": ((40, 96, 245), (255, 255, 255)),
    "yellow": ((255, 214, 36), (255, 255, 255)),
}


def beach_ball(cv, key):
    W = cv.w
    cx = cy = W / 2
    r = W * 0.46
    ow = _ow(cv) * 1.8
    c0, c1 = BALL_COLOURS[key]
    cv.circle(cx, cy, r, fill=c1)
    for k in range(6):
        col = c0 if k % 2 == 0 else c1
        a0, a1 = k * 60 - 90, k * 60 - 30
        pts = [(cx, cy)] + ellipse_points(cx, cy, r, r, n=20, a0=a0, a1=a1)
        cv.polygon(pts, fill=col)
    mask = cv.ellipse_mask(cx, cy, r, r)
    cv.paint(mask, cv.radial_gradient(cx - r * 0.35, cy - r * 0.4, r * 1.7, (255, 255, 255, 0), (20, 30, 60, 110)))
    cv.circle(cx, cy, r * 0.16, fill=(255, 255, 255), outline=P.INK, width=ow * 0.8)
    cv.ring(cx, cy, r, ow, P.INK)
    cv.ellipse(cx - r * 0.42, cy - r * 0.46, r * 0.16, r * 0.09, fill=(255, 255, 255, 200))


def cannonball(cv):
    W = cv.w
    cx = cy = W / 2
    r = W * 0.44
    ow = _ow(cv)
    cv.circle(cx, cy, r, fill=(40, 44, 56))
    cv.paint(cv.ellipse_mask(cx, cy, r, r), cv.radial_gradient(cx - r * 0.35, cy - r * 0.4, r * 1.6,
                                                                 (130, 140, 160, 255), (16, 18, 26, 255)))
    cv.ring(cx, cy, r, ow, (8, 10, 16))
    cv.ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.20, r * 0.12, fill=(230, 236, 250, 190))
    cv.circle(cx + r * 0.1, cy - r * 0.75, r * 0.1, fill=(60, 64, 76), outline=(8, 10, 16), width=ow * 0.7)


# Crates ----------------------------------------------------------------------

def crate(cv, wood, dark, light, damage=0):
    """A wooden crate seen from above; damage 1 and 2 crack and break it."""
    W = cv.w
    ow = _ow(cv)
    m = W * 0.08
    x0, y0, x1, y1 = m, m, W - m, W - m
    cv.rrect(x0, y0, x1, y1, W * 0.04, fill=wood, outline=P.INK, width=ow)
    # Planks.
    n = 4
    for i in range(1, n):
        y = lerp(y0, y1, i / n)
        cv.polyline([(x0 + ow, y), (x1 - ow, y)], dark, ow * 0.8, caps=False)
    for i in range(n):
        ya, yb = lerp(y0, y1, i / n), lerp(y0, y1, (i + 1) / n)
        cv.polyline([(x0 + W * 0.08, ya + (yb - ya) * 0.35), (x0 + W * 0.30, ya + (yb - ya) * 0.45)],
                    light, ow * 0.5)
    # Frame and cross brace.
    b = W * 0.09
    cv.rrect(x0, y0, x1, y0 + b, W * 0.02, fill=dark, outline=P.INK, width=ow * 0.8)
    cv.rrect(x0, y1 - b, x1, y1, W * 0.02, fill=dark, outline=P.INK, width=ow * 0.8)
    cv.polyline([(x0 + b, y1 - b), (x1 - b, y0 + b)], P.INK, b * 0.9 + ow)
    cv.polyline([(x0 + b, y1 - b), (x1 - b, y0 + b)], dark, b * 0.9)
    for x, y in ((x0 + b * 0.5, y0 + b * 0.5), (x1 - b * 0.5, y0 + b * 0.5), (x0 + b * 0.5, y1 - b * 0.5),
                 (x1 - b * 0.5, y1 - b * 0.5)):
        cv.circle(x, y, W * 0.018, fill=P.IRON_LIGHT, outline=P.INK, width=ow * 0.5)
    if damage >= 1:
        crack = [(W * 0.28, y0 + b), (W * 0.36, W * 0.40), (W * 0.30, W * 0.52), (W * 0.40, W * 0.66)]
        cv.polyline(crack, P.INK, ow * 0.9)
        cv.polyline([(W * 0.36, W * 0.40), (W * 0.48, W * 0.44)], P.INK, ow * 0.7)
    if damage >= 2:
        # A splintered hole through the planks.
        hole = [(W * 0.50, W * 0.30), (W * 0.58, W * 0.36), (W * 0.64, W * 0.28), (W * 0.68, W * 0.40),
                (W * 0.78, W * 0.44), (W * 0.68, W * 0.50), (W * 0.72, W * 0.62), (W * 0.60, W * 0.56),
                (W * 0.52, W * 0.64), (W * 0.52, W * 0.52), (W * 0.42, W * 0.48), (W * 0.52, W * 0.42)]
        cv.polygon(hole, fill=(58, 34, 18), outline=P.INK, width=ow * 0.8)
        cv.polyline([(W * 0.60, W * 0.56), (W * 0.64, W * 0.76)], P.INK, ow * 0.7)
        cv.polyline([(W * 0.20, W * 0.72), (W * 0.34, W * 0.80)], P.INK, ow * 0.7)
        cv.polyline([(W * 0.68, W * 0.40), (W * 0.80, W * 0.30)], P.INK, ow * 0.6)


def crate_plain(cv, damage):
    crate(cv, P.WOOD, P.WOOD_DARK, (236, 184, 120), damage)


def crate_pale(cv):
    crate(cv, P.WOOD_LIGHT, (214, 186, 150), (255, 246, 230))


def test_box(cv):
    """The editor's default box: a pale square with a check pattern and a cross."""
    W = cv.w
    ow = _ow(cv)
    m = W * 0.06
    cv.rect(m, m, W - m, W - m, (240, 244, 250))
    cells = 4
    step = (W - 2 * m) / cells
    for i in range(cells):
        for j in range(cells):
            if (i + j) % 2:
                cv.rect(m + i * step, m + j * step, m + (i + 1) * step, m + (j + 1) * step, (200, 212, 230))
    cv.polyline([(m, m), (W - m, W - m)], (255, 120, 60), ow)
    cv.polyline([(W - m, m), (m, W - m)], (255, 120, 60), ow)
    for pts in ([(m, m), (W - m, m)], [(W - m, m), (W - m, W - m)], [(W - m, W - m), (m, W - m)],
                [(m, W - m), (m, m)]):
        cv.polyline(pts, P.INK, ow * 1.4)


# Bubbles and particles -------------------------------------------------------

def bubble(cv, rim=(200, 235, 255), fill_alpha=60, rim_alpha=255, ink=None):
    W = cv.w
    cx = cy = W / 2
    r = W * 0.44
    ow = _ow(cv)
    cv.circle(cx, cy, r, fill=(220, 245, 255, fill_alpha))
    cv.paint(cv.ellipse_mask(cx, cy, r, r), cv.radial_gradient(cx, cy, r, (255, 255, 255, 0),
                                                                 rim + (int(rim_alpha * 0.6),)))
    if ink is not None:
        cv.ring(cx, cy, r, ow, ink)
    cv.ring(cx, cy, r - ow * 0.8, ow * 0.9, rim + (rim_alpha,))
    cv.polyline(ellipse_points(cx, cy, r * 0.72, r * 0.72, n=20, a0=200, a1=255), (255, 255, 255), W * 0.05)
    cv.circle(cx + r * 0.42, cy + r * 0.40, W * 0.03, fill=(255, 255, 255, 220))


def hill_bubble(cv):
    """The king-of-the-hill circle: pale, soft inside, with a clear rim."""
    W = cv.w
    cx = cy = W / 2
    r = W * 0.47
    cv.circle(cx, cy, r, fill=(235, 240, 248, 150))
    cv.paint(cv.ellipse_mask(cx, cy, r, r), cv.radial_gradient(cx, cy, r, (255, 255, 255, 40), (225, 230, 240, 230)))
    cv.ring(cx, cy, r - W * 0.015, W * 0.03, (255, 255, 255))
    cv.ring(cx, cy, r * 0.78, W * 0.008, (210, 216, 228, 200))
    cv.polyline(ellipse_points(cx, cy, r * 0.86, r * 0.86, n=30, a0=195, a1=250), (255, 255, 255), W * 0.03)


def point_bubble(cv, value):
    W = cv.w
    cx = cy = W / 2
    r = W * 0.44
    ow = _ow(cv)
    cv.circle(cx, cy, r, fill=(250, 252, 255, 235))
    cv.paint(cv.ellipse_mask(cx, cy, r, r), cv.radial_gradient(cx - r * 0.3, cy - r * 0.3, r * 1.5,
                                                                 (255, 255, 255, 0), (190, 196, 210, 255)))
    cv.ring(cx, cy, r, ow, (70, 78, 96))
    cv.text(cx, cy + W * 0.02, "+%d" % value, W * 0.50, (255, 255, 255), stroke=W * 0.035,
            stroke_fill=(70, 78, 96))
    cv.ellipse(cx - r * 0.45, cy - r * 0.50, r * 0.20, r * 0.12, fill=(255, 255, 255))
    if value >= 2:
        for a in (35, 145):
            x = cx + math.cos(math.radians(a)) * r * 0.82
            y = cy + math.sin(math.radians(a)) * r * 0.82
            cv.polygon(star_points(x, y, r * 0.16, r * 0.07, 4, 0), fill=(255, 255, 255), outline=(70, 78, 96),
                       width=ow * 0.5)


def particle_bubble(cv):
    W = cv.w
    cx = cy = W / 2
    r = W * 0.40
    cv.circle(cx, cy, r, fill=(200, 236, 255, 60))
    cv.ring(cx, cy, r, W * 0.10, (255, 255, 255, 235))
    cv.ring(cx, cy, r + W * 0.04, W * 0.03, (170, 215, 245, 200))
    cv.circle(cx - r * 0.35, cy - r * 0.35, W * 0.09, fill=(255, 255, 255))


def sparkle(cv):
    W = cv.w
    cx = cy = W / 2
    glow = cv.radial_gradient(cx, cy, W * 0.45, (255, 236, 150, 230), (255, 226, 130, 0))
    cv.paint(cv.ellipse_mask(cx, cy, W * 0.5, W * 0.5), glow)
    cv.polygon(star_points(cx, cy, W * 0.48, W * 0.07, 4, -90), fill=(255, 255, 255))
    cv.polygon(star_points(cx, cy, W * 0.26, W * 0.05, 4, -45), fill=(255, 255, 255, 220))


def star_particle(cv):
    W = cv.w
    cx = cy = W / 2
    ow = _ow(cv)
    glow = cv.radial_gradient(cx, cy, W * 0.5, (255, 250, 200, 120), (255, 250, 200, 0))
    cv.paint(cv.ellipse_mask(cx, cy, W * 0.5, W * 0.5), glow)
    pts = star_points(cx, cy + W * 0.02, W * 0.40, W * 0.18, 5)
    cv.polygon(pts, fill=(255, 244, 170), outline=(120, 96, 40), width=ow * 1.2)
    cv.polygon(star_points(cx - W * 0.04, cy - W * 0.02, W * 0.15, W * 0.07, 5), fill=(255, 255, 235))


def sand_particle(cv, seed=7):
    rnd = random.Random(seed)
    W = cv.w
    cx = cy = W / 2
    glow = cv.radial_gradient(cx, cy, W * 0.46, (250, 238, 206, 200), (250, 238, 206, 0))
    cv.paint(cv.ellipse_mask(cx, cy, W * 0.5, W * 0.5), glow)
    for _ in range(14):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0, W * 0.30)
        r = rnd.uniform(W * 0.04, W * 0.09)
        col = mix(P.SAND_LIGHT, P.SAND, rnd.random())
        cv.circle(cx + math.cos(a) * d, cy + math.sin(a) * d, r, fill=col)


# Charge bar, tip and match-clock wedge (tinted) ------------------------------

def charge_box(cv):
    """A white bar that the game stretches along x and tints: a navy edge along
    the top and bottom only (stretched ends would smear), a pale body with a
    shine and a soft shade, all light enough to take the player's colour."""
    W, H = cv.w, cv.h
    edge = H * 0.09
    top, bottom = H * 0.20, H * 0.80
    cv.rect(0, top, W, bottom, P.INK)
    cv.rect(0, top + edge, W, bottom - edge, (255, 255, 255))
    cv.rect(0, top + edge * 1.6, W, top + edge * 2.6, (255, 255, 255))
    cv.rect(0, bottom - edge * 2.2, W, bottom - edge, (214, 220, 232))


def charge_tip(cv):
    """The arrow at the end of the charge bar, pointing up: white with the set's
    navy outline and a pale shade on one side, for the player's tint."""
    W = cv.w
    ow = _ow(cv) * 2.2
    pts = [(W * 0.5, W * 0.12), (W * 0.88, W * 0.84), (W * 0.12, W * 0.84)]
    cv.polygon(pts, fill=(255, 255, 255))
    cv.polygon([(W * 0.5, W * 0.12), (W * 0.88, W * 0.84), (W * 0.5, W * 0.84)], fill=(222, 228, 238))
    cv.polygon(pts, outline=P.INK, width=ow)


def pie_chunk(cv):
    """One 40-degree wedge: tip at the centre, reaching the edge, spanning from
    straight up to 40 degrees counter-clockwise (so the game's turns of
    i*40-20 degrees put wedge 0 centred at the top). A dark rim keeps the
    white wedges readable on the sand."""
    W = cv.w
    cx = cy = W / 2
    r = W / 2
    d = W * 0.03  # rim width
    # Image angles: up is -90; counter-clockwise on screen is decreasing.
    a0, a1, mid = -90.0, -130.0, -110.0
    cv.polygon([(cx, cy)] + ellipse_points(cx, cy, r, r, n=32, a0=a0, a1=a1), fill=P.INK)
    # The same wedge moved in by the rim width on every side.
    apex_shift = d / math.sin(math.radians(20.0))
    apex = (cx + math.cos(math.radians(mid)) * apex_shift, cy + math.sin(math.radians(mid)) * apex_shift)
    ri = r - d
    delta = math.degrees(math.asin(d / ri))
    inner = [apex] + ellipse_points(cx, cy, ri, ri, n=32, a0=a0 - delta, a1=a1 + delta)
    cv.polygon(inner, fill=(255, 255, 255))
    cv.paint(cv.polygon_mask(inner), cv.radial_gradient(cx, cy, r, (255, 255, 255, 0), (220, 226, 236, 255)))


# Ship, shadow and whirlpool ----------------------------------------------------

# Rows (parts of the height from the top) of the three gun ports on each side:
# drawn 3 x 8, these sit where a broadside's shots leave, 3 apart along the ship.
SHIP_GUN_ROWS = (0.125, 0.5, 0.875)


def _ship_half_width(t):
    """Half the hull's width (part of the picture's width) at row t: a pointed
    bow at the top, straight sides and a broad square stern."""
    if t < 0.02:
        return 0.0
    if t < 0.30:
        u = (t - 0.02) / 0.28
        return 0.40 * math.sin(u * math.pi / 2) ** 0.8
    if t < 0.93:
        return 0.40
    return lerp(0.40, 0.36, (t - 0.93) / 0.05)


def ship(cv):
    """A pirate ship seen from above, bow at the top: a wooden hull with a rail,
    planked deck and a raised stern deck, three guns out of each side, two masts
    with their sails and a black flag streaming from the main mast."""
    W, H = cv.w, cv.h
    cx = W / 2
    ow = OUTLINE * W / 256.0
    ink = P.INK
    rows = [0.02 + 0.96 * i / 120 for i in range(121)]
    right = [(cx + W * _ship_half_width(t), H * t) for t in rows]
    hull = right + [(2 * cx - x, y) for x, y in reversed(right)]
    # Guns first, so the hull's outline runs over their breeches.
    for t in SHIP_GUN_ROWS:
        for side in (-1, 1):
            x0 = cx + side * W * (_ship_half_width(t) - 0.05)
            x1 = cx + side * W * min(0.49, _ship_half_width(t) + 0.09)
            cv.rrect(min(x0, x1), H * t - W * 0.04, max(x0, x1), H * t + W * 0.04, W * 0.02, fill=P.IRON_DARK,
                     outline=ink, width=ow * 0.8)
    cv.polygon(hull, fill=P.WOOD_DARK, outline=ink, width=ow)
    # The deck inside the rail, planked lengthwise.
    rail = W * 0.06
    deck_right = [(cx + max(0.0, W * _ship_half_width(t) - rail), H * t) for t in rows if H * t > H * 0.02 + rail]
    deck = deck_right + [(2 * cx - x, y) for x, y in reversed(deck_right)]
    deck = [(x, min(y, H * 0.98 - rail)) for x, y in deck]
    cv.polygon(deck, fill=P.WOOD)
    m = cv.polygon_mask(deck)
    planks = cv.new_layer()
    for k in range(-4, 5):
        x = cx + k * W * 0.09
        planks.polyline([(x, 0), (x, H)], shade(P.WOOD, -0.18), ow * 0.5)
    cv.paint(m, planks.img)
    cv.polygon(deck, outline=shade(P.WOOD_DARK, -0.2), width=ow * 0.6)
    # Raised stern deck with its rail and the helm.
    sx0, sx1 = cx - W * 0.30, cx + W * 0.30
    cv.rrect(sx0, H * 0.80, sx1, H * 0.955, W * 0.04, fill=shade(P.WOOD, 0.08), outline=ink, width=ow * 0.8)
    cv.circle(cx, H * 0.86, W * 0.07, fill=None, outline=P.WOOD_DARK, width=ow * 1.2)
    for k in range(8):
        a = math.radians(k * 45)
        cv.polyline([(cx, H * 0.86), (cx + math.cos(a) * W * 0.09, H * 0.86 + math.sin(a) * W * 0.09)],
                    P.WOOD_DARK, ow * 0.6)
    cv.circle(cx, H * 0.86, W * 0.025, fill=P.WOOD_DARK, outline=ink, width=ow * 0.5)
    # Hatches and a few barrels on deck.
    for y in (0.40, 0.62):
        cv.rrect(cx - W * 0.12, H * y - W * 0.09, cx + W * 0.12, H * y + W * 0.09, W * 0.02,
                 fill=P.WOOD_DARK, outline=ink, width=ow * 0.6)
        for k in (-1, 0, 1):
            cv.polyline([(cx + k * W * 0.06, H * y - W * 0.07), (cx + k * W * 0.06, H * y + W * 0.07)],
                        shade(P.WOOD_DARK, -0.35), ow * 0.4)
    for bx, by in ((-0.21, 0.70), (-0.21, 0.745), (0.22, 0.72)):
        cv.circle(cx + bx * W, H * by, W * 0.055, fill=(170, 110, 56), outline=ink, width=ow * 0.6)
        cv.circle(cx + bx * W, H * by, W * 0.03, fill=None, outline=P.IRON_DARK, width=ow * 0.4)
    # Two masts, each with a yard and a sail bellied towards the bow.
    sail = (244, 236, 214)
    for y, span in ((0.27, 0.40), (0.53, 0.46)):
        yy = H * y
        belly = H * 0.085
        top = [(cx + W * span * u, yy - belly * (1.0 - u * u)) for u in [-1 + 2 * i / 24 for i in range(25)]]
        bottom = [(cx + W * span * u, yy + H * 0.012) for u in [1 - 2 * i / 24 for i in range(25)]]
        cv.polygon(top + bottom, fill=sail, outline=ink, width=ow * 0.8)
        cv.polyline([(cx - W * span * 0.6, yy - belly * 0.45), (cx + W * span * 0.6, yy - belly * 0.45)],
                    shade(sail, -0.12), ow * 0.4)
        cv.rrect(cx - W * (span + 0.03), yy - W * 0.015, cx + W * (span + 0.03), yy + H * 0.012 + W * 0.01,
                 W * 0.012, fill=P.WOOD_DARK, outline=ink, width=ow * 0.5)
        cv.circle(cx, yy + H * 0.004, W * 0.045, fill=P.WOOD_DARK, outline=ink, width=ow * 0.6)
    # The black flag from the main mast, with a white skull.
    fx, fy = cx, H * 0.525
    flag = [(fx, fy - W * 0.01), (fx + W * 0.30, fy + H * 0.05), (fx + W * 0.24, fy + H * 0.075),
            (fx + W * 0.30, fy + H * 0.10), (fx - W * 0.01, fy + H * 0.065)]
    cv.polygon(flag, fill=(30, 32, 40), outline=ink, width=ow * 0.6)
    sk = (fx + W * 0.15, fy + H * 0.062)
    cv.circle(sk[0], sk[1], W * 0.035, fill=(240, 240, 236))
    for dx in (-0.012, 0.012):
        cv.circle(sk[0] + dx * W, sk[1] - W * 0.005, W * 0.009, fill=(30, 32, 40))
    cv.polygon(hull, outline=ink, width=ow)


def shadow(cv):
    """A soft round shadow: white, so the sprite's colour decides how dark it
    is, with its shape in the alpha (full in the middle, fading out to a clear
    rim). The middle is a touch grey, a deeper core once tinted."""
    n = cv.img.size[0]
    half = n / 2.0
    data = []
    for y in range(n):
        for x in range(n):
            d = math.hypot(x + 0.5 - half, y + 0.5 - half) / (half * 0.96)
            u = min(1.0, max(0.0, (d - 0.35) / 0.65))
            a = 1.0 - u * u * (3 - 2 * u)  # smoothstep from full to clear
            g = int(round(lerp(196, 255, min(1.0, d / 0.8))))
            data.append((g, g, g, int(round(255 * a))))
    img = Image.new("RGBA", (n, n))
    img.putdata(data)
    cv.img.alpha_composite(img)


def vortex(cv):
    """A whirlpool seen from above: foam arms spiralling into a dark eye, on
    water that deepens towards the middle and fades out at the rim so it sits
    on any floor."""
    W = cv.w
    cx = cy = W / 2
    r = W * 0.48
    ow = OUTLINE * W / 256.0
    # Water: clear at the rim, deepening towards the eye.
    cv.paint(cv.ellipse_mask(cx, cy, r, r), cv.radial_gradient(cx, cy, r, (8, 30, 70, 255), (60, 170, 210, 0)))
    cv.paint(cv.ellipse_mask(cx, cy, r * 0.8, r * 0.8),
             cv.radial_gradient(cx, cy, r * 0.8, (10, 40, 90, 200), (40, 130, 190, 0)))
    arms = 4
    for k in range(arms):
        pts, widths = [], []
        for i in range(60):
            t = i / 59
            a = math.radians(k * 360 / arms + t * 300)
            rr = r * (0.92 - 0.80 * t)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
            widths.append(W * (0.075 * (1.0 - t) + 0.02) * math.sin(math.pi * min(1.0, t * 1.15 + 0.08)) ** 0.5)
        poly = stroke_polygon(pts, widths)
        cv.polygon(poly, fill=(236, 250, 255, 235), outline=P.INK + (200,), width=ow * 0.8)
        cv.polyline(pts[8:-14], (170, 225, 245), ow * 0.7)
    cv.circle(cx, cy, r * 0.13, fill=(6, 16, 40), outline=P.INK, width=ow * 0.8)
    cv.circle(cx - r * 0.04, cy - r * 0.04, r * 0.035, fill=(120, 190, 230, 200))
