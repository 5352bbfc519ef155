"""Full pictures: the two sea-floor backgrounds and the three start-up screens.

Backgrounds are square; the game shows roughly their middle 16:9 band, so the
band is kept calm (the players swim there) and the richer decoration sits
towards the edges. Screens are drawn at 16:9 and squashed into 2:1 textures.
"""

import math
import random


import art_creatures
import palette as P
from canvas import ellipse_points, mix, shade, star_points, stroke_polygon


# Sea floor ---------------------------------------------------------------------

def _ripples(cv, rnd, dark, light, spacing):
    """Long parallel sand ripples: a dark trough line with a light crest beside it."""
    W, H = cv.w, cv.h
    y = -spacing
    while y < H + spacing:
        phase = rnd.uniform(0, 2 * math.pi)
        wobble = rnd.uniform(0.4, 1.0) * spacing * 0.35
        # Each ripple is broken into a few long pieces so the floor does not look ruled.
        x = -rnd.uniform(0, W * 0.1)
        while x < W:
            length = rnd.uniform(0.18, 0.5) * W
            pts = []
            for k in range(48):
                px = x + length * k / 47
                py = y + math.sin(phase + px / W * 9.0) * wobble + math.sin(px / W * 23.0 + phase) * wobble * 0.3
                pts.append((px, py))
            cv.polyline(pts, dark, spacing * 0.10)
            cv.polyline([(px, py - spacing * 0.16) for px, py in pts], light, spacing * 0.07)
            x += length + rnd.uniform(0.02, 0.12) * W
        y += spacing * rnd.uniform(0.8, 1.2)


def _caustics(cv, rnd, color, cell):
    """Sunlight through the surface: a net of soft bright wobbly loops."""
    layer = cv.new_layer()
    W, H = cv.w, cv.h
    rows, cols = int(H / cell) + 2, int(W / cell) + 2
    for j in range(-1, rows):
        for i in range(-1, cols):
            cx = (i + 0.5 + rnd.uniform(-0.3, 0.3)) * cell
            cy = (j + 0.5 + rnd.uniform(-0.3, 0.3)) * cell
            r = cell * rnd.uniform(0.45, 0.62)
            pts = []
            phase = rnd.uniform(0, 6.3)
            for k in range(25):
                a = 2 * math.pi * k / 24
                rr = r * (1.0 + 0.16 * math.sin(3 * a + phase) + 0.08 * math.sin(5 * a - phase))
                pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.9))
            layer.polyline(pts, color, cell * rnd.uniform(0.035, 0.06))
    layer.blur(cell * 0.03)
    cv.composite(layer)


def _pebble(cv, x, y, r, rnd, base):
    col = mix(base, (255, 255, 255), rnd.uniform(0, 0.3))
    pts = []
    for k in range(14):
        a = 2 * math.pi * k / 14
        rr = r * rnd.uniform(0.85, 1.1)
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr * 0.8))
    cv.polygon(pts, fill=shade(col, -0.35))
    cv.polygon([(px - r * 0.08, py - r * 0.12) for px, py in pts], fill=col)


def _starfish(cv, x, y, r, color, rot):
    ow = r * 0.12
    cv.polygon(star_points(x, y, r, r * 0.42, 5, rot), fill=color, outline=shade(color, -0.45), width=ow)
    for k in range(5):
        a = math.radians(rot + k * 72)
        for d in (0.3, 0.55):
            cv.circle(x + math.cos(a) * r * d, y + math.sin(a) * r * d, r * 0.06, fill=shade(color, 0.4))


def _shell(cv, x, y, r, rot):
    ow = r * 0.1
    col = (250, 222, 214)
    pts = [(x, y + r * 0.5)] + ellipse_points(x, y, r, r * 0.9, n=20, a0=200, a1=340)
    pts = [(x + (px - x) * math.cos(rot) - (py - y) * math.sin(rot),
            y + (px - x) * math.sin(rot) + (py - y) * math.cos(rot)) for px, py in pts]
    cv.polygon(pts, fill=col, outline=(170, 120, 110), width=ow)
    for k in range(1, 5):
        px, py = pts[k * 4]
        cv.polyline([pts[0], (px, py)], (200, 150, 140), ow * 0.8)


def _weed(cv, x, y, length, color, rnd, blades=5, heading=None):
    """A clump of kelp seen from above: long wavy ribbons streaming one way from
    a knotted holdfast, with a few round floats at their bases."""
    heading = rnd.uniform(0, 360) if heading is None else heading
    ow = length * 0.028
    floats = []
    for b in range(blades):
        spread = (b - (blades - 1) / 2) / max(1, blades - 1)
        h = math.radians(heading + spread * 44 + rnd.uniform(-8, 8))
        blade_len = length * rnd.uniform(0.65, 1.0) * (1.0 - 0.25 * abs(spread))
        phase, n = rnd.uniform(0, 6.3), 24
        pts, px, py = [], x, y
        for k in range(n):
            pts.append((px, py))
            t = k / (n - 1)
            bend = math.sin(phase + t * 8.0) * 0.16 * (0.3 + t)
            px += math.cos(h + bend) * blade_len / (n - 1)
            py += math.sin(h + bend) * blade_len / (n - 1)
        # Narrow at the holdfast, widest a third of the way out, pointed at the tip.
        widths = [length * (0.03 + 0.075 * math.sin(math.pi * min(1.0, (k / (n - 1)) * 1.05) ** 0.8))
                  for k in range(n)]
        widths[-1] = length * 0.01
        tone = shade(color, rnd.uniform(-0.12, 0.10))
        cv.polygon(stroke_polygon(pts, widths), fill=tone, outline=shade(color, -0.45), width=ow)
        cv.polyline(pts[2:-3], shade(tone, 0.30), ow * 0.8)
        if b % 2 == 0:
            floats.append(pts[3])
    for fx, fy in floats:
        cv.circle(fx, fy, length * 0.055, fill=(196, 180, 90), outline=shade(color, -0.45), width=ow * 0.8)
        cv.circle(fx - length * 0.015, fy - length * 0.015, length * 0.018, fill=(240, 230, 160))
    cv.circle(x, y, length * 0.06, fill=(110, 90, 60), outline=shade(color, -0.5), width=ow)


def _coral(cv, x, y, r, color, rnd):
    """Round branching coral seen from above: a cluster of knobbly blobs."""
    for k in range(9):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0, r * 0.6)
        rr = r * rnd.uniform(0.25, 0.45)
        cv.circle(x + math.cos(a) * d, y + math.sin(a) * d, rr, fill=color, outline=shade(color, -0.35),
                  width=r * 0.05)
        cv.circle(x + math.cos(a) * d - rr * 0.2, y + math.sin(a) * d - rr * 0.2, rr * 0.35,
                  fill=shade(color, 0.3))


def _rock(cv, x, y, r, rnd, base):
    pts = []
    for k in range(18):
        a = 2 * math.pi * k / 18
        rr = r * rnd.uniform(0.8, 1.1)
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    cv.polygon(pts, fill=shade(base, -0.25), outline=shade(base, -0.55), width=r * 0.05)
    cv.polygon([(x + (px - x) * 0.75 - r * 0.1, y + (py - y) * 0.7 - r * 0.12) for px, py in pts], fill=base)
    cv.ellipse(x - r * 0.3, y - r * 0.35, r * 0.25, r * 0.12, fill=shade(base, 0.3))


def sea_floor(cv, theme):
    W, H = cv.w, cv.h
    rnd = random.Random(11 if theme == "sand" else 23)
    if theme == "sand":
        floor, floor_dark, light = P.SAND, P.SAND_DARK, (255, 250, 226, 60)
        edge_tint = (16, 96, 170, 90)
    else:
        floor, floor_dark, light = (96, 170, 176), (60, 130, 146), (210, 255, 255, 55)
        edge_tint = (10, 40, 100, 110)
    cv.rect(0, 0, W, H, floor)
    # Large soft patches of darker and lighter ground.
    patches = cv.new_layer()
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(0.05, 0.16) * W
        col = floor_dark if rnd.random() < 0.5 else shade(floor, 0.15)
        patches.ellipse(x, y, r, r * rnd.uniform(0.5, 1.0), fill=col + (90,))
    patches.blur(40)
    cv.composite(patches)
    _ripples(cv, rnd, shade(floor, -0.13) + (150,), shade(floor, 0.30) + (140,), W * 0.030)
    # Pebbles everywhere, thinning out in the middle.
    for _ in range(260):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        if abs(y - H / 2) < H * 0.24 and rnd.random() < 0.6:
            continue
        _pebble(cv, x, y, rnd.uniform(0.004, 0.010) * W, rnd, floor_dark if theme == "sand" else (140, 150, 160))
    # Decoration outside the middle band (top and bottom) and at the far sides.
    deco = cv.new_layer()
    band = (H * 0.24, H * 0.76)

    def outside_band():
        while True:
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            if not band[0] < y < band[1] or x < W * 0.07 or x > W * 0.93:
                return x, y

    rock_base = (150, 140, 128) if theme == "sand" else (90, 110, 130)
    for _ in range(26):
        x, y = outside_band()
        _rock(deco, x, y, rnd.uniform(0.014, 0.034) * W, rnd, rock_base)
    weed_cols = [(60, 160, 80), (90, 180, 70), (40, 130, 100)]
    current = 200.0  # every clump of kelp streams roughly the same way
    for _ in range(30):
        x, y = outside_band()
        _weed(deco, x, y, rnd.uniform(0.045, 0.08) * W, rnd.choice(weed_cols), rnd, rnd.randint(4, 6),
              current + rnd.uniform(-25, 25))
    coral_cols = [(255, 120, 130), (255, 160, 80), (190, 110, 220), (255, 200, 90)]
    for _ in range(22 if theme == "reef" else 10):
        x, y = outside_band()
        _coral(deco, x, y, rnd.uniform(0.02, 0.04) * W, rnd.choice(coral_cols), rnd)
    for _ in range(14):
        x, y = outside_band()
        _starfish(deco, x, y, rnd.uniform(0.012, 0.02) * W, rnd.choice([(255, 120, 80), (255, 90, 120),
                                                                        (255, 170, 60)]),
                  rnd.uniform(0, 360))
    # A few small treasures inside the band, near its sides.
    for _ in range(12):
        x = rnd.choice((rnd.uniform(0.08, 0.22), rnd.uniform(0.78, 0.92))) * W
        y = rnd.uniform(0.28, 0.72) * H
        if rnd.random() < 0.5:
            _shell(deco, x, y, rnd.uniform(0.008, 0.014) * W, rnd.uniform(0, 6.3))
        else:
            _starfish(deco, x, y, rnd.uniform(0.009, 0.014) * W, (255, 140, 90), rnd.uniform(0, 360))
    cv.composite(deco.drop_shadow(W * 0.004, W * 0.006, W * 0.004, opacity=0.35))
    cv.rect(0, 0, W, H, (60, 170, 220, 14))
    _caustics(cv, rnd, light, W * 0.075)
    # Deeper water towards the edges of the square.
    vignette = cv.radial_gradient(W / 2, H / 2, W * 0.95, edge_tint[:3] + (0,), edge_tint)
    cv.img.alpha_composite(vignette)


# Screens -------------------------------------------------------------------------

def _water(cv, top, bottom, rays=True, seed=3):
    W, H = cv.w, cv.h
    cv.img.alpha_composite(cv.linear_gradient(top, bottom, True))
    rnd = random.Random(seed)
    if rays:
        layer = cv.new_layer()
        for _ in range(9):
            x = rnd.uniform(-0.1, 1.1) * W
            w = rnd.uniform(0.03, 0.08) * W
            layer.polygon([(x - w, 0), (x + w, 0), (x + w * 3 - W * 0.2, H), (x - w * 2 - W * 0.2, H)],
                          fill=(255, 255, 255, 26))
        layer.blur(12)
        cv.composite(layer)


def scatter_bubbles(cv, rnd, count, region=None, pad=0.0, sizes=(0.003, 0.012), ring=(220, 245, 255, 120),
                    width=None, shine=True):
    """Small bubbles rising through the water, each where nothing else was
    noted: never over a word, a decoration or across a frame line. Call it
    after everything else is drawn."""
    W, H = cv.w, cv.h
    x0, y0, x1, y1 = region or (0, 0, W, H)
    placed = 0
    for _ in range(count * 30):
        if placed == count:
            break
        r = rnd.uniform(*sizes) * W
        w = max(1.5, r * 0.18) if width is None else width
        x, y = rnd.uniform(x0 + r + w, x1 - r - w), rnd.uniform(y0 + r + w, y1 - r - w)
        box = (x - r - w, y - r - w, x + r + w, y + r + w)
        if not cv.is_clear(box, pad):
            continue
        cv.ring(x, y, r, w, ring)
        if shine:
            cv.circle(x - r * 0.35, y - r * 0.35, r * 0.2, fill=(255, 255, 255, 150))
        cv.note("decoration", box, "bubble")
        placed += 1


def logo_screen(cv):
    W, H = cv.w, cv.h
    _water(cv, (16, 40, 84), (6, 16, 38), rays=False, seed=8)
    # The emblem and words stay in the upper part: the loading spinner and
    # text are drawn over the lower third while the game loads.
    cv.note("slot", (W * 0.42, H * 0.64, W * 0.63, H * 0.84), "loading spinner and text")
    cx, cy = W / 2, H * 0.29
    r = H * 0.15
    cv.note("decoration", (cx - r * 1.06, cy - r * 1.06, cx + r * 1.06, cy + r * 1.06), "emblem")
    # Emblem: a gold disc with a whirl of three swirling arms.
    cv.circle(cx, cy, r * 1.06, fill=P.INK)
    cv.circle(cx, cy, r, fill=(255, 200, 60))
    cv.paint(cv.ellipse_mask(cx, cy, r, r), cv.radial_gradient(cx - r * 0.3, cy - r * 0.35, r * 1.4,
                                                                 (255, 236, 150, 255), (236, 150, 20, 255)))
    for k in range(3):
        pts = []
        for i in range(40):
            t = i / 39
            a = math.radians(k * 120 + t * 250)
            rr = r * (0.12 + 0.72 * t)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        cv.polyline(pts, P.INK, r * 0.13)
    cv.circle(cx, cy, r * 0.14, fill=P.INK)
    cv.text(cx, H * 0.53, "QUENLOR", H * 0.14, (255, 255, 255), stroke=H * 0.008, stroke_fill=(60, 110, 180))
    cv.text(cx, H * 0.615, "G  A  M  E  S", H * 0.042, (150, 200, 240))
    scatter_bubbles(cv, random.Random(8), 60, pad=H * 0.02)


def _gamepad(cv, cx, cy, s):
    ow = s * 0.025
    body = []
    for i in range(60):
        a = 2 * math.pi * i / 60
        x = math.cos(a) * s * 0.5
        y = math.sin(a) * s * 0.26
        if y > 0:
            y += abs(math.sin(a * 2)) * s * 0.12 * (abs(x) > s * 0.15)
        body.append((cx + x, cy + y))
    grips = []
    for side in (-1, 1):
        grips.append(ellipse_points(cx + side * s * 0.34, cy + s * 0.18, s * 0.17, s * 0.22, n=30))
    for g in grips:
        cv.polygon(g, fill=(232, 238, 248), outline=P.INK, width=ow)
    cv.ellipse(cx, cy, s * 0.5, s * 0.27, fill=(232, 238, 248), outline=P.INK, width=ow)
    for g in grips:
        cv.polygon(g, fill=(232, 238, 248))
    cv.ellipse(cx, cy, s * 0.5 - ow / 2, s * 0.27 - ow / 2, fill=(232, 238, 248))
    # D-pad, sticks and face buttons.
    dx, dy = cx - s * 0.28, cy - s * 0.02
    cv.rrect(dx - s * 0.10, dy - s * 0.035, dx + s * 0.10, dy + s * 0.035, s * 0.01, fill=(60, 70, 96))
    cv.rrect(dx - s * 0.035, dy - s * 0.10, dx + s * 0.035, dy + s * 0.10, s * 0.01, fill=(60, 70, 96))
    for sx in (-0.11, 0.11):
        cv.circle(cx + sx * s, cy + s * 0.12, s * 0.075, fill=(60, 70, 96), outline=P.INK, width=ow * 0.7)
        cv.circle(cx + sx * s, cy + s * 0.12, s * 0.045, fill=(150, 160, 180))
    bx, by = cx + s * 0.28, cy - s * 0.02
    for (ox, oy), col, t in (((0, 0.08), (60, 190, 90), "A"), ((0.08, 0), (235, 70, 70), "B"),
                             ((-0.08, 0), (60, 120, 240), "X"), ((0, -0.08), (250, 200, 40), "Y")):
        cv.circle(bx + ox * s, by + oy * s, s * 0.045, fill=col, outline=P.INK, width=ow * 0.6)
        cv.text(bx + ox * s, by + oy * s + s * 0.003, t, s * 0.05, (255, 255, 255), record=False)
    # Triggers.
    for side in (-1, 1):
        cv.rrect(cx + side * s * 0.34 - s * 0.1, cy - s * 0.33, cx + side * s * 0.34 + s * 0.1, cy - s * 0.24,
                 s * 0.04, fill=(200, 210, 226), outline=P.INK, width=ow)


def controller_screen(cv):
    W, H = cv.w, cv.h
    _water(cv, (40, 150, 200), (14, 70, 130), seed=4)
    cv.text(W / 2, H * 0.16, "CONTROLLER REQUIRED", H * 0.09, (255, 255, 255), stroke=H * 0.008,
            stroke_fill=P.INK, max_width=W * 0.8)
    shadow = cv.new_layer()
    pad_size = H * 0.62
    _gamepad(shadow, W / 2, H * 0.50, pad_size)
    cv.composite(shadow.drop_shadow(H * 0.01, H * 0.02, H * 0.01, opacity=0.4))
    cv.note("decoration", (W / 2 - pad_size * 0.52, H * 0.50 - pad_size * 0.35, W / 2 + pad_size * 0.54,
                           H * 0.50 + pad_size * 0.44), "gamepad")
    cv.text(W / 2, H * 0.82, "Plug in a gamepad for each player", H * 0.05, (255, 255, 255), stroke=H * 0.005,
            stroke_fill=P.INK)
    cv.text(W / 2, H * 0.89, "Player 1 can also use the keyboard", H * 0.038, (200, 236, 250))
    scatter_bubbles(cv, random.Random(4), 60, pad=H * 0.02)


def title_screen(cv):
    W, H = cv.w, cv.h
    _water(cv, (50, 180, 220), (10, 60, 130), seed=9)
    bubbles_rnd = random.Random(9)
    # Sand at the bottom edge.
    floor = [(0, H * 0.86)] + [(x, H * 0.86 + math.sin(x / W * 9) * H * 0.02) for x in
                              [W * k / 40 for k in range(41)]] + [(W, H), (0, H)]
    cv.polygon(floor, fill=P.SAND)
    cv.polyline(floor[1:-2], shade(P.SAND, -0.2), H * 0.006, caps=False)
    rnd = random.Random(21)
    for k in range(7):
        x = W * (0.06 + k * 0.145 + rnd.uniform(-0.03, 0.03))
        y = H * rnd.uniform(0.91, 0.97)
        if k % 3 == 0:
            _starfish(cv, x, y, H * 0.03, (255, 120, 80), rnd.uniform(0, 360))
        elif k % 3 == 1:
            _shell(cv, x, y, H * 0.022, rnd.uniform(-0.5, 0.5))
        else:
            _weed(cv, x, y + H * 0.03, H * 0.10, (60, 160, 80), rnd, 3, -90.0)
    # A swirl behind the title.
    cx, cy = W / 2, H * 0.38
    swirl = cv.new_layer()
    for k in range(4):
        pts = []
        for i in range(80):
            t = i / 79
            a = math.radians(k * 90 + t * 320)
            rr = H * (0.05 + 0.34 * t)
            pts.append((cx + math.cos(a) * rr * 1.6, cy + math.sin(a) * rr * 0.7))
        swirl.polyline(pts, (255, 255, 255, 60), H * 0.03)
    swirl.blur(2)
    cv.composite(swirl)
    # Four octopus players around the title.
    spots = [("red", 0.085, 0.22, -30), ("white", 0.915, 0.22, 210), ("blue", 0.14, 0.66, 20),
             ("yellow", 0.86, 0.66, 160)]
    players = cv.new_layer()
    for key, x, y, facing in spots:
        art_creatures.draw_octopus(players, W * x, H * y, H * 0.12, P.PLAYER[key], P.PLAYER_SPOTS[key], facing)
    cv.composite(players.drop_shadow(H * 0.01, H * 0.02, H * 0.012, opacity=0.3))
    # Title lettering.
    shadow = cv.new_layer()
    shadow.text(cx + H * 0.01, cy + H * 0.025, "Brinewhirl", H * 0.22, (8, 30, 70, 170), stroke=H * 0.02,
                stroke_fill=(8, 30, 70, 170))
    shadow.blur(6)
    cv.composite(shadow)
    cv.text(cx, cy, "Brinewhirl", H * 0.22, (255, 214, 36), stroke=H * 0.016, stroke_fill=P.INK)
    cv.text(cx, cy + H * 0.16, "an octopus party under the sea", H * 0.045, (255, 255, 255), stroke=H * 0.004,
            stroke_fill=P.INK)
    # Prompt.
    py = H * 0.74
    cv.rrect(W * 0.33, py - H * 0.05, W * 0.67, py + H * 0.05, H * 0.05, fill=P.INK)
    cv.rrect(W * 0.335, py - H * 0.042, W * 0.665, py + H * 0.042, H * 0.042, fill=(255, 255, 255))
    cv.note("plate", (W * 0.33, py - H * 0.05, W * 0.67, py + H * 0.05), "prompt")
    cv.text(W / 2, py + H * 0.004, "Press A / Enter to start", H * 0.045, P.INK, max_width=W * 0.31)
    scatter_bubbles(cv, bubbles_rnd, 60, region=(0, 0, W, H * 0.84), pad=H * 0.015)
