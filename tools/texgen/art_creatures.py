"""Sea creatures: the octopus players, fish, pufferfish, the whale and barnacles.

Every creature is drawn facing +x (to the right) around a centre and then
turned, so one drawing serves every facing.
"""

import math
import random

import palette as P
from canvas import ellipse_points, lerp, mix, shade, stroke_polygon

OUTLINE = 5.0  # outline width in logical pixels on a 256-pixel sprite


# Octopus ---------------------------------------------------------------------

def _tentacle(cv, x, y, heading, length, w0, w1, curl, color, outline, ow):
    pts, widths = [(x, y)], [w0]
    steps = 28
    h = heading
    for i in range(1, steps + 1):
        t = i / steps
        h += curl * (0.15 + 2.6 * t ** 3) / steps
        x += math.cos(h) * length / steps
        y += math.sin(h) * length / steps
        pts.append((x, y))
        widths.append(lerp(w0, w1, t ** 0.8))
    poly = stroke_polygon(pts, widths)
    cv.polygon(poly, fill=color, outline=outline, width=ow)
    return pts, widths


def draw_octopus(cv, cx, cy, size, body, spots, facing_deg=0.0, eyelid=0.0, ink=P.INK):
    """An octopus seen from above, head towards facing_deg (counter-clockwise on screen).

    size is the radius of the whole figure; eyelid 0 is open, 1 is shut.
    """
    layer = cv.new_layer()
    s = size
    # A thick outline and chunky limbs keep the figure readable at the size
    # the game shows players (about 50 pixels across).
    ow = 8.0 * s / 118.0
    mx, my = cx + 0.14 * s, cy
    mrx, mry = 0.50 * s, 0.46 * s
    dark = shade(body, -0.14)

    # Eight tentacles fanning out behind and beside the head, tips curling.
    offsets = [-100, -72, -44, -15, 15, 44, 72, 100]
    order = [0, 7, 1, 6, 2, 5, 3, 4]  # outer ones first, so the middle ones lie on top
    for k in order:
        off = offsets[k]
        phi = math.radians(180 + off * 0.85)
        bx = mx + math.cos(phi) * mrx * 0.45
        by = my + math.sin(phi) * mry * 0.55
        curl = (-1.0 if off < 0 else 1.0) * (1.5 + 0.4 * (k % 2))
        length = s * (0.74 - 0.14 * abs(off) / 100.0)
        heading = math.radians(180 + off * 1.05)
        pts, widths = _tentacle(layer, bx, by, heading, length, 0.30 * s, 0.11 * s, curl,
                                dark if k % 2 else body, ink, ow)
        # Pale suckers along the tentacle.
        for i in range(10, len(pts) - 3, 5):
            px, py = pts[i]
            layer.circle(px, py, widths[i] * 0.17, fill=spots)

    # Head (mantle) with a soft highlight and spots.
    layer.ellipse(mx, my, mrx, mry, fill=body, outline=ink, width=ow)
    shine = layer.radial_gradient(mx - 0.08 * s, my - 0.16 * s, mrx * 0.9, (255, 255, 255, 120), (255, 255, 255, 0))
    layer.paint(layer.ellipse_mask(mx, my, mrx - ow, mry - ow), shine)
    for ox, oy, r in ((-0.24, -0.18, 0.06), (-0.30, 0.08, 0.045), (-0.14, 0.24, 0.055), (0.0, -0.28, 0.04)):
        layer.circle(mx + ox * s, my + oy * s, r * s, fill=spots)

    # Eyes at the front of the head, looking ahead.
    for side in (-1, 1):
        ex, ey = mx + 0.24 * s, my + side * 0.20 * s
        er = 0.14 * s
        if eyelid >= 0.95:
            lid = ellipse_points(ex, ey, er * 0.9, er * 0.9, n=16, a0=-70, a1=70)
            layer.polyline(lid, ink, ow * 0.9)
            continue
        open_ry = er * (1.0 - 0.75 * eyelid)
        layer.ellipse(ex, ey, er, open_ry, fill=(255, 255, 255), outline=ink, width=ow * 0.8)
        pr = min(0.075 * s, open_ry * 0.8)
        layer.circle(ex + 0.045 * s, ey, pr, fill=ink)
        layer.circle(ex + 0.06 * s, ey - pr * 0.4, pr * 0.35, fill=(255, 255, 255))

    cv.composite(layer.rotated(facing_deg, cx, cy) if facing_deg else layer)


def octopus_sprite(cv, color_key, facing_deg):
    draw_octopus(cv, cv.w / 2, cv.h / 2, cv.w * 0.47, P.PLAYER[color_key], P.PLAYER_SPOTS[color_key], facing_deg)


def octopus_blink_strip(cv, color_key, frames=4):
    """A horizontal strip of square frames: open, half shut, shut, half shut."""
    cell = cv.w / frames
    lids = [0.0, 0.6, 1.0, 0.6]
    for i in range(frames):
        draw_octopus(cv, cell * (i + 0.5), cv.h / 2, cell * 0.46, P.PLAYER[color_key], P.PLAYER_SPOTS[color_key],
                     90.0, eyelid=lids[i % 4])


# Fish ------------------------------------------------------------------------

def draw_fish(cv, cx, cy, length, body, belly, fin, stripe, tail_swing=0.0, ink=P.INK):
    """A fish seen from the side, facing right; tail_swing in -1..1 bends the tail."""
    ow = OUTLINE * length / 200.0
    L, H = length, length * 0.46
    bend = tail_swing * 0.16 * L
    # Tail fin.
    tx = cx - 0.42 * L
    tail = [(tx + 0.06 * L, cy), (tx - 0.22 * L, cy - 0.30 * L + bend), (tx - 0.14 * L, cy + bend * 0.5),
            (tx - 0.22 * L, cy + 0.30 * L + bend)]
    cv.polygon(tail, fill=fin, outline=ink, width=ow)
    # Top and bottom fins.
    cv.polygon([(cx - 0.18 * L, cy - 0.16 * L), (cx - 0.02 * L, cy - 0.38 * L), (cx + 0.14 * L, cy - 0.18 * L)],
               fill=fin, outline=ink, width=ow)
    cv.polygon([(cx - 0.14 * L, cy + 0.16 * L), (cx - 0.06 * L, cy + 0.32 * L), (cx + 0.06 * L, cy + 0.17 * L)],
               fill=fin, outline=ink, width=ow)
    # Body: an egg shape, slightly bent with the tail.
    pts = []
    for i in range(72):
        a = 2 * math.pi * i / 72
        x = math.cos(a) * 0.46 * L
        y = math.sin(a) * H * 0.5 * (1.0 - 0.25 * max(0.0, -math.cos(a)))
        y += bend * 0.35 * max(0.0, -x / (0.46 * L)) ** 2
        pts.append((cx + x, cy + y))
    cv.polygon(pts, fill=body)
    body_mask = cv.polygon_mask(pts)
    cv.paint(body_mask, cv.linear_gradient(body + (0,), belly + (255,), True, cy - 0.05 * L, cy + H * 0.5))
    for k, sx in enumerate((0.12, -0.12)):
        band = [(cx + (sx - 0.05) * L, cy - H), (cx + (sx + 0.05) * L, cy - H),
                (cx + (sx + 0.03) * L, cy + H), (cx + (sx - 0.07) * L, cy + H)]
        cv.paint(body_mask, _solid(cv, band, stripe))
    cv.polygon(pts, outline=ink, width=ow)
    # Side fin, gill line and eye.
    cv.polyline(ellipse_points(cx + 0.20 * L, cy, 0.10 * L, 0.16 * L, n=12, a0=120, a1=240), ink, ow * 0.8)
    cv.polygon([(cx + 0.06 * L, cy + 0.04 * L), (cx - 0.10 * L, cy + 0.02 * L + bend * 0.2),
                (cx - 0.04 * L, cy + 0.14 * L)], fill=fin, outline=ink, width=ow * 0.8)
    cv.circle(cx + 0.28 * L, cy - 0.04 * L, 0.07 * L, fill=(255, 255, 255), outline=ink, width=ow * 0.8)
    cv.circle(cx + 0.30 * L, cy - 0.04 * L, 0.035 * L, fill=ink)
    cv.circle(cx + 0.31 * L, cy - 0.055 * L, 0.012 * L, fill=(255, 255, 255))


def _solid(cv, points, color):
    layer = cv.new_layer()
    layer.polygon(points, fill=color)
    return layer.img


def fish_strip(cv, kind, frames=4):
    cell = cv.w / frames
    swings = [0.0, 1.0, 0.0, -1.0]
    looks = {
        "gold": ((255, 196, 30), (255, 240, 150), (255, 120, 30), (255, 236, 120)),
        "reef": ((40, 170, 240), (190, 240, 255), (255, 200, 40), (20, 60, 150)),
    }
    body, belly, fin, stripe = looks[kind]
    for i in range(frames):
        cx = cell * (i + 0.5) + cell * 0.06
        draw_fish(cv, cx, cv.h / 2, cell * (0.80 if kind == "gold" else 0.70), body, belly, fin, stripe,
                  swings[i % 4])


def pufferfish_strip(cv, frames=4):
    """Puff stages from relaxed to fully blown up, left to right."""
    cell = cv.w / frames
    for i in range(frames):
        t = i / (frames - 1)
        cx, cy = cell * (i + 0.5), cv.h / 2
        r = cell * lerp(0.22, 0.33, t)
        ow = OUTLINE * cell / 256.0
        body = mix((250, 200, 80), (255, 170, 60), t)
        # Tail and fins.
        cv.polygon([(cx - r * 0.9, cy), (cx - r - cell * 0.12, cy - cell * 0.10), (cx - r - cell * 0.12,
                                                                                  cy + cell * 0.10)],
                   fill=(255, 150, 60), outline=P.INK, width=ow)
        # Spikes grow with the puff.
        spikes = []
        for k in range(18):
            a = 2 * math.pi * k / 18
            spikes.append((a, r * (1.0 + 0.28 * t)))
        for a, rr in spikes:
            base = 0.12
            p0 = (cx + math.cos(a - base) * r * 0.92, cy + math.sin(a - base) * r * 0.92)
            p1 = (cx + math.cos(a) * rr, cy + math.sin(a) * rr)
            p2 = (cx + math.cos(a + base) * r * 0.92, cy + math.sin(a + base) * r * 0.92)
            if t > 0.05:
                cv.polygon([p0, p1, p2], fill=(255, 246, 210), outline=P.INK, width=ow * 0.7)
        cv.circle(cx, cy, r, fill=body, outline=P.INK, width=ow)
        cv.paint(cv.ellipse_mask(cx, cy, r - ow, r - ow),
                 cv.linear_gradient((255, 255, 255, 0), (255, 250, 220, 255), True, cy, cy + r))
        for k in range(5):
            a = 0.6 + k * 0.55
            cv.circle(cx - r * 0.35 + math.cos(a) * r * 0.35, cy - r * 0.45 + math.sin(a) * r * 0.15,
                      r * 0.07, fill=(200, 130, 40))
        # Face: eye and pursed mouth.
        cv.circle(cx + r * 0.45, cy - r * 0.25, r * 0.22, fill=(255, 255, 255), outline=P.INK, width=ow * 0.8)
        cv.circle(cx + r * 0.52, cy - r * 0.25, r * 0.11, fill=P.INK)
        cv.circle(cx + r * 0.96, cy + r * 0.12, r * 0.09, fill=(240, 110, 110), outline=P.INK, width=ow * 0.6)
        cv.polygon([(cx + r * 0.05, cy + r * 0.15), (cx - r * 0.25, cy + r * 0.05), (cx - r * 0.18, cy + r * 0.35)],
                   fill=(255, 150, 60), outline=P.INK, width=ow * 0.7)


# Whale -----------------------------------------------------------------------

def whale(cv):
    """The whale from above: head at the top, flukes at the bottom."""
    W, H = cv.w, cv.h
    cx = W / 2
    ow = OUTLINE * W / 256.0
    ink = P.INK
    dark = shade(P.WHALE, -0.12)
    # Flukes: two swept lobes with a notch.
    fy = H * 0.86
    fluke = [(cx, fy - H * 0.02)]
    for i in range(21):
        t = i / 20
        fluke.append((cx + W * 0.48 * t, fy + H * 0.015 + H * 0.05 * t * t - H * 0.025 * math.sin(t * math.pi)))
    fluke += [(cx + W * 0.44, fy + H * 0.085), (cx + W * 0.12, fy + H * 0.075), (cx, fy + H * 0.055)]
    fluke += [(2 * cx - x, y) for x, y in reversed(fluke[1:-1])]
    cv.polygon(fluke, fill=dark, outline=ink, width=ow)
    # Flippers, swept back.
    for side in (-1, 1):
        fl = [(cx + side * W * 0.30, H * 0.30), (cx + side * W * 0.47, H * 0.42), (cx + side * W * 0.49, H * 0.47),
              (cx + side * W * 0.44, H * 0.48), (cx + side * W * 0.27, H * 0.40)]
        cv.polygon(fl, fill=dark, outline=ink, width=ow)
    # Body: a broad round head tapering to the tail stock.
    right = []
    n = 90
    for i in range(n + 1):
        t = i / n
        if t < 0.16:
            half = 0.37 * math.sqrt(max(0.0, 1.0 - ((0.16 - t) / 0.16) ** 2))
        elif t < 0.40:
            half = 0.37
        else:
            u = (t - 0.40) / 0.48
            half = 0.37 - 0.29 * (u ** 1.3)
        right.append((cx + W * half, lerp(H * 0.03, H * 0.88, t)))
    body = right + [(2 * cx - x, y) for x, y in reversed(right)]
    cv.polygon(body, fill=P.WHALE)
    m = cv.polygon_mask(body)
    cv.paint(m, cv.radial_gradient(cx - W * 0.10, H * 0.20, W * 0.75, P.WHALE_LIGHT + (230,), P.WHALE + (0,)))
    # Ridge bumps along the back and pale scars.
    for k in range(6):
        cv.circle(cx, H * (0.50 + k * 0.055), W * 0.028, fill=shade(P.WHALE, -0.22))
    for ox, oy, r in ((-0.20, 0.30, 0.03), (0.22, 0.36, 0.025), (-0.12, 0.56, 0.022), (0.14, 0.62, 0.02),
                      (0.05, 0.25, 0.018)):
        cv.circle(cx + ox * W, H * oy, r * W, fill=P.WHALE_LIGHT)
    cv.polygon(body, outline=ink, width=ow)
    # Blowhole, then the eyes set into the sides of the head.
    cv.ellipse(cx, H * 0.09, W * 0.08, W * 0.03, fill=shade(P.WHALE, -0.5), outline=ink, width=ow * 0.7)
    for side in (-1, 1):
        ex, ey = cx + side * W * 0.23, H * 0.115
        cv.circle(ex, ey, W * 0.07, fill=(255, 255, 255), outline=ink, width=ow * 0.8)
        cv.circle(ex + side * W * 0.015, ey - W * 0.012, W * 0.038, fill=ink)
        cv.circle(ex + side * W * 0.015 + W * 0.012, ey - W * 0.028, W * 0.013, fill=(255, 255, 255))
    # A happy mouth line across the front of the head.
    cv.polyline(ellipse_points(cx, H * 0.115, W * 0.14, H * 0.03, n=16, a0=20, a1=160), ink, ow * 0.8)


# Barnacle --------------------------------------------------------------------

def barnacle(cv):
    """A barnacle seen from above: a ridged volcano of shell plates around a beaked opening."""
    rnd = random.Random(4)
    cx, cy, r = cv.w / 2, cv.h / 2, cv.w * 0.44
    ow = OUTLINE * cv.w / 256.0
    shell, shell_dark, shell_light = (222, 210, 190), (170, 152, 130), (246, 240, 228)
    rim = []
    for k in range(36):
        a = 2 * math.pi * k / 36
        rr = r * (0.94 + 0.06 * math.cos(a * 6) + rnd.uniform(-0.02, 0.02))
        rim.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    cv.polygon(rim, fill=shell)
    cv.paint(cv.polygon_mask(rim), cv.radial_gradient(cx, cy, r, shell_light + (255,), shell_dark + (255,)))
    # Ridges running down the cone.
    for k in range(18):
        a = 2 * math.pi * (k + 0.5) / 18
        p0 = (cx + math.cos(a) * r * 0.46, cy + math.sin(a) * r * 0.40)
        p1 = (cx + math.cos(a) * r * 0.90, cy + math.sin(a) * r * 0.90)
        cv.polyline([p0, p1], shell_dark if k % 2 else shell_light, ow * 0.7)
    cv.polygon(rim, outline=P.INK, width=ow)
    # The opening and its two beak plates.
    cv.ellipse(cx, cy, r * 0.42, r * 0.34, fill=(236, 226, 208), outline=P.INK, width=ow)
    cv.ellipse(cx, cy, r * 0.30, r * 0.22, fill=(60, 44, 56), outline=P.INK, width=ow * 0.8)
    for side in (-1, 1):
        beak = [(cx - r * 0.26, cy), (cx, cy + side * r * 0.17), (cx + r * 0.26, cy)]
        cv.polygon(beak, fill=(250, 180, 160), outline=P.INK, width=ow * 0.7)
    cv.polyline([(cx - r * 0.24, cy), (cx + r * 0.24, cy)], P.INK, ow * 0.6)
