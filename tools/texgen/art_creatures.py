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
    """A fat tentacle from (x, y) along heading, tapering, its tip curled by curl radians."""
    pts, widths = [(x, y)], [w0]
    steps = 28
    h = heading
    for i in range(1, steps + 1):
        t = i / steps
        h += curl * 2.6 * t ** 3 / steps
        x += math.cos(h) * length / steps
        y += math.sin(h) * length / steps
        pts.append((x, y))
        widths.append(lerp(w0, w1, t ** 0.8))
    cv.polygon(stroke_polygon(pts, widths), fill=color, outline=outline, width=ow)
    return pts, widths


# Tentacles fanned behind and beside the head so the figure fills its circle:
# (direction from +x in degrees, length and base width as parts of the radius).
TENTACLES = [(-162, 0.66, 0.44), (162, 0.66, 0.44), (-130, 0.68, 0.43), (130, 0.68, 0.43), (-98, 0.66, 0.40),
             (98, 0.66, 0.40), (-66, 0.58, 0.34), (66, 0.58, 0.34)]


def draw_octopus(cv, cx, cy, size, body, spots, facing_deg=0.0, eyelid=0.0, ink=P.INK):
    """An octopus seen from above, head towards facing_deg (counter-clockwise on screen).

    size is the radius of the circle the figure fills (the player's collider);
    eyelid 0 is open, 1 is shut. Drawn to read at about 30 pixels across: a big
    round head with a face at its front, eight fat tentacles fanned round its
    back and sides out to the circle, all in a bold dark outline.
    """
    layer = cv.new_layer()
    s = size
    ow = 0.075 * s
    hx, hy = cx + 0.24 * s, cy
    hrx, hry = 0.66 * s, 0.64 * s
    arm = shade(body, -0.12)

    # Back tentacles first, so the side ones lie over them.
    for angle, length, width in sorted(TENTACLES, key=lambda t: -abs(t[0])):
        a = math.radians(angle)
        bx, by = cx + math.cos(a) * 0.22 * s, cy + math.sin(a) * 0.22 * s
        curl = 1.3 if angle > 0 else -1.3
        pts, widths = _tentacle(layer, bx, by, a, length * s, width * s, 0.17 * s, curl, arm, ink, ow)
        # A pale sucker near the tip shows which way the tentacle curls.
        px, py = pts[-7]
        layer.circle(px, py, widths[-7] * 0.26, fill=spots)

    # Head with a soft highlight and a few spots towards its back.
    layer.ellipse(hx, hy, hrx, hry, fill=body, outline=ink, width=ow)
    shine = layer.radial_gradient(hx - 0.18 * s, hy - 0.20 * s, hrx * 0.9, (255, 255, 255, 90),
                                  (255, 255, 255, 0))
    layer.paint(layer.ellipse_mask(hx, hy, hrx - ow, hry - ow), shine)
    for ox, oy, r in ((-0.38, -0.20, 0.085), (-0.40, 0.18, 0.07), (-0.16, 0.40, 0.06), (-0.16, -0.42, 0.055)):
        layer.circle(hx + ox * s, hy + oy * s, r * s, fill=spots)

    # Face at the front of the head: two big eyes looking ahead and a smile in front of them.
    for side in (-1, 1):
        ex, ey = hx + 0.16 * s, hy + side * 0.23 * s
        er = 0.18 * s
        if eyelid >= 0.95:
            lid = ellipse_points(ex, ey, er * 0.85, er * 0.85, n=16, a0=-70, a1=70)
            layer.polyline(lid, ink, ow)
            continue
        open_rx = er * (1.0 - 0.75 * eyelid)
        layer.ellipse(ex, ey, open_rx, er, fill=(255, 255, 255), outline=ink, width=ow * 0.8)
        pr = min(0.095 * s, open_rx * 0.75)
        layer.circle(ex + 0.07 * s * (1.0 - eyelid), ey, pr, fill=ink)
        layer.circle(ex + 0.095 * s * (1.0 - eyelid), ey - pr * 0.45, pr * 0.38, fill=(255, 255, 255))
    smile = ellipse_points(hx + 0.36 * s, hy, 0.08 * s, 0.11 * s, n=16, a0=-70, a1=70)
    layer.polyline(smile, ink, ow * 0.8)

    cv.composite(layer.rotated(facing_deg, cx, cy) if facing_deg else layer)
    cv.note("decoration", (cx - s, cy - s, cx + s, cy + s), "octopus")


def octopus_sprite(cv, color_key, facing_deg):
    draw_octopus(cv, cv.w / 2, cv.h / 2, cv.w * 0.49, P.PLAYER[color_key], P.PLAYER_SPOTS[color_key], facing_deg)


def octopus_blink_strip(cv, color_key, frames=4):
    """A horizontal strip of square frames: open, half shut, shut, half shut."""
    cell = cv.w / frames
    lids = [0.0, 0.6, 1.0, 0.6]
    for i in range(frames):
        draw_octopus(cv, cell * (i + 0.5), cv.h / 2, cell * 0.49, P.PLAYER[color_key], P.PLAYER_SPOTS[color_key],
                     90.0, eyelid=lids[i % 4])


# Fish ------------------------------------------------------------------------

def draw_fish(cv, cx, cy, length, body, belly, fin, stripe, tail_swing=0.0, ink=P.INK, outline=1.0):
    """A fish seen from the side, facing right; tail_swing in -1..1 bends the tail, outline thickens the ink."""
    ow = OUTLINE * length / 200.0 * outline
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
        cx = cell * (i + 0.5) + cell * 0.07
        draw_fish(cv, cx, cv.h / 2, cell * (0.82 if kind == "gold" else 0.70), body, belly, fin, stripe,
                  swings[i % 4], outline=2.0 if kind == "gold" else 1.0)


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

# Where the four barnacles ride, as parts of the picture's width and height
# (from the top left). The set is symmetric both ways, so one list of world
# offsets fits the whale whichever way it swims: drawn 3 x 8 and turned a
# quarter, these are the offsets (+-1.2, +-0.6) from its centre.
WHALE_SEATS = [(0.30, 0.35), (0.70, 0.35), (0.30, 0.65), (0.70, 0.65)]


def _whale_half_width(t):
    """Half the body's width (part of the picture's width) at row t (0 top, 1 bottom):
    a round dome of a head, a slight neck, a heavy middle and a tapering tail stock."""
    if t <= 0.02:
        return 0.0
    if t < 0.22:
        u = (0.22 - t) / 0.20
        return 0.45 * math.sqrt(max(0.0, 1.0 - u * u))
    if t < 0.34:
        return 0.45
    if t < 0.46:
        return lerp(0.45, 0.365, (t - 0.34) / 0.12)
    if t < 0.66:
        return lerp(0.365, 0.355, (t - 0.46) / 0.20)
    u = min(1.0, (t - 0.66) / 0.19)
    return lerp(0.355, 0.085, u ** 1.3)


def whale(cv):
    """The whale boss from above: a big blunt head at the top with a grin, eyes
    and a blowhole, a heavy body with four crusty seats for its barnacles, and
    flukes at the bottom."""
    W, H = cv.w, cv.h
    cx = W / 2
    ow = OUTLINE * W / 256.0
    ink = P.INK
    back, flank, light = shade(P.WHALE, -0.10), P.WHALE, P.WHALE_LIGHT
    dark = shade(P.WHALE, -0.22)
    # Flukes: two broad swept lobes with a notch in the middle.
    fy = H * 0.83
    lobe = [(cx, fy)]
    for i in range(25):
        u = i / 24
        lobe.append((cx + W * 0.49 * u, fy - H * 0.015 + H * 0.10 * u ** 1.6 - H * 0.03 * math.sin(u * math.pi)))
    lobe += [(cx + W * 0.47, fy + H * 0.115), (cx + W * 0.30, fy + H * 0.125), (cx + W * 0.12, fy + H * 0.15),
             (cx, fy + H * 0.12)]
    fluke = lobe + [(2 * cx - x, y) for x, y in reversed(lobe[1:-1])]
    cv.polygon(fluke, fill=back, outline=ink, width=ow)
    cv.polyline([(cx, fy + H * 0.02), (cx, fy + H * 0.10)], dark, ow * 0.8)
    # Flippers, swept back from behind the head.
    for side in (-1, 1):
        fl = [(cx + side * W * 0.30, H * 0.40), (cx + side * W * 0.43, H * 0.43), (cx + side * W * 0.49, H * 0.49),
              (cx + side * W * 0.50, H * 0.58), (cx + side * W * 0.47, H * 0.60), (cx + side * W * 0.41, H * 0.57),
              (cx + side * W * 0.30, H * 0.52)]
        cv.polygon(fl, fill=back, outline=ink, width=ow)
    # Body.
    right = [(cx + W * _whale_half_width(t), H * t) for t in [0.02 + 0.84 * i / 120 for i in range(121)]]
    body = right + [(2 * cx - x, y) for x, y in reversed(right)]
    cv.polygon(body, fill=flank)
    m = cv.polygon_mask(body)
    # Darker along the spine, paler towards the flanks: the body reads round and heavy.
    spine = cv.new_layer()
    spine.ellipse(cx, H * 0.50, W * 0.22, H * 0.42, fill=back + (255,))
    spine.blur(W * 0.08)
    cv.paint(m, spine.img)
    cv.paint(m, cv.radial_gradient(cx - W * 0.12, H * 0.16, W * 0.6, light + (200,), light + (0,)))
    # Ridge knobs down the tail stock and a few pale speckles.
    for k in range(5):
        cv.circle(cx, H * (0.70 + k * 0.03), W * 0.024, fill=dark)
    for ox, oy, r in ((-0.14, 0.48, 0.018), (0.16, 0.46, 0.015), (-0.05, 0.56, 0.014), (0.08, 0.76, 0.012),
                      (-0.20, 0.24, 0.014), (0.22, 0.27, 0.012)):
        cv.circle(cx + ox * W, H * oy, r * W, fill=light)
    # The barnacles' seats: rough crusty patches with a pit in the middle and
    # a few tiny shells round them, so an empty seat still shows.
    rnd = random.Random(7)
    crust, pit = (206, 200, 186), (132, 142, 160)
    for fx, fy_ in WHALE_SEATS:
        sx, sy, sr = W * fx, H * fy_, W * 0.115
        rim = []
        for k in range(20):
            a = 2 * math.pi * k / 20
            rr = sr * (0.92 + 0.10 * math.sin(a * 5 + fx * 9) + rnd.uniform(-0.05, 0.05))
            rim.append((sx + math.cos(a) * rr, sy + math.sin(a) * rr))
        cv.polygon(rim, fill=crust, outline=shade(P.WHALE, -0.35), width=ow * 0.6)
        cv.circle(sx, sy, sr * 0.50, fill=pit, outline=shade(crust, -0.3), width=ow * 0.4)
        for k in range(4):
            a = 2 * math.pi * (k + rnd.uniform(0, 0.5)) / 4
            cv.circle(sx + math.cos(a) * sr * 0.75, sy + math.sin(a) * sr * 0.75, sr * 0.15,
                      fill=shade(crust, 0.1), outline=shade(crust, -0.4), width=ow * 0.3)
    cv.polygon(body, outline=ink, width=ow)
    # A wide open grin at the front of the head, with a tongue and teeth.
    mouth_top = [(cx + x * W, H * (0.10 + 0.030 * (x / 0.30) ** 2)) for x in [-0.30 + 0.60 * i / 30 for i in range(31)]]
    mouth_low = [(cx + x * W, H * (0.058 + 0.072 * (x / 0.30) ** 2)) for x in [0.30 - 0.60 * i / 30 for i in range(31)]]
    mouth = mouth_low + mouth_top
    cv.polygon(mouth, fill=(70, 24, 52))
    mm = cv.polygon_mask(mouth)
    tongue = cv.new_layer()
    tongue.ellipse(cx, H * 0.098, W * 0.15, H * 0.03, fill=(236, 96, 120))
    cv.paint(mm, tongue.img)
    for k in range(-3, 4):
        x = cx + k * W * 0.07
        y = H * (0.058 + 0.072 * ((x - cx) / W / 0.30) ** 2)
        cv.polygon([(x - W * 0.025, y - H * 0.002), (x + W * 0.025, y - H * 0.002), (x, y + H * 0.014)],
                   fill=(250, 250, 244))
    cv.polygon(mouth, outline=ink, width=ow * 0.9)
    for side in (-1, 1):
        x0, y0 = cx + side * W * 0.30, H * 0.13
        cv.polyline([(x0, y0), (x0 + side * W * 0.03, y0 + H * 0.016)], ink, ow)
    # Blowhole on top of the head.
    cv.ellipse(cx, H * 0.235, W * 0.075, H * 0.013, fill=shade(P.WHALE, -0.55), outline=ink, width=ow * 0.7)
    # Eyes bulging at the sides of the head, under stern brows: this is the boss.
    for side in (-1, 1):
        ex, ey = cx + side * W * 0.40, H * 0.19
        er = W * 0.085
        cv.circle(ex, ey, er, fill=(255, 255, 255), outline=ink, width=ow * 0.9)
        cv.circle(ex - side * er * 0.15, ey - er * 0.30, er * 0.48, fill=ink)
        cv.circle(ex - side * er * 0.30, ey - er * 0.50, er * 0.17, fill=(255, 255, 255))
        cv.polyline([(ex - side * er * 1.05, ey - er * 1.10), (ex + side * er * 0.45, ey - er * 1.60)], ink,
                    ow * 1.4)

# Barnacle --------------------------------------------------------------------

def _barnacle_cone(cv, cx, cy, r, rnd, ow, plates=6):
    """One barnacle from above: a cone of chalky wall plates round a diamond opening
    closed by two beak plates."""
    chalk, chalk_mid, chalk_dark = (240, 232, 214), (204, 190, 172), (150, 134, 128)
    turn = rnd.uniform(0, 2 * math.pi)
    base = []
    for k in range(plates * 8):
        a = turn + 2 * math.pi * k / (plates * 8)
        bump = 0.08 * math.cos(a * plates - turn * plates)  # each plate bulges at its middle
        base.append((cx + math.cos(a) * r * (0.92 + bump), cy + math.sin(a) * r * (0.92 + bump)))
    hole_r = r * 0.40
    # The cone: pale at the lip of the opening, darker down at its base, lit
    # from the upper left, with fine ribs running down the wall plates.
    cv.polygon(base, fill=chalk_dark)
    m = cv.polygon_mask(base)
    cv.paint(m, cv.radial_gradient(cx, cy, r * 0.95, chalk + (255,), chalk_dark + (255,)))
    cv.paint(m, cv.radial_gradient(cx - r * 0.45, cy - r * 0.5, r * 1.2, (255, 255, 255, 110), (255, 255, 255, 0)))
    for k in range(plates * 4):
        a = turn + 2 * math.pi * (k + 0.25) / (plates * 4)
        cv.polyline([(cx + math.cos(a) * hole_r * 1.3, cy + math.sin(a) * hole_r * 1.3),
                     (cx + math.cos(a) * r * 0.86, cy + math.sin(a) * r * 0.86)],
                    shade(chalk_dark, -0.12) if k % 2 else (255, 250, 240), ow * 0.3)
    for k in range(plates):
        a = turn + 2 * math.pi * (k + 0.5) / plates
        cv.polyline([(cx + math.cos(a) * hole_r * 1.2, cy + math.sin(a) * hole_r * 1.2),
                     (cx + math.cos(a) * r * 0.92, cy + math.sin(a) * r * 0.92)], P.INK_SOFT, ow * 0.6)
    cv.polygon(base, outline=P.INK, width=ow)
    # The opening: a diamond rim, dark inside, with the two beak plates meeting in a slit.
    along = turn + math.pi / plates
    ca, sa = math.cos(along), math.sin(along)

    def kite(scale):
        pts = [(1.0, 0.0), (0.0, 0.62), (-1.0, 0.0), (0.0, -0.62)]
        return [(cx + (px * ca - py * sa) * hole_r * scale, cy + (px * sa + py * ca) * hole_r * scale)
                for px, py in pts]
    cv.polygon(kite(1.25), fill=shade(chalk, -0.05), outline=P.INK, width=ow * 0.8)
    cv.polygon(kite(0.95), fill=(64, 40, 60), outline=P.INK, width=ow * 0.6)
    for side in (-1, 1):
        plate = [(cx + ca * hole_r * 0.8, cy + sa * hole_r * 0.8),
                 (cx - sa * side * hole_r * 0.5, cy + ca * side * hole_r * 0.5),
                 (cx - ca * hole_r * 0.8, cy - sa * hole_r * 0.8)]
        plate = [(x - sa * side * ow * 0.35, y + ca * side * ow * 0.35) for x, y in plate]
        cv.polygon(plate, fill=(250, 196, 176), outline=P.INK, width=ow * 0.5)


def barnacle(cv):
    """A barnacle clump seen from above: one big cone and two small ones on its shoulder."""
    rnd = random.Random(4)
    W = cv.w
    ow = OUTLINE * W / 256.0
    _barnacle_cone(cv, W * 0.42, W * 0.55, W * 0.36, rnd, ow * 1.2)
    _barnacle_cone(cv, W * 0.77, W * 0.27, W * 0.15, rnd, ow * 0.9, plates=5)
    _barnacle_cone(cv, W * 0.84, W * 0.60, W * 0.11, rnd, ow * 0.8, plates=5)
