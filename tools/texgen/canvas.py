"""Drawing surface for the texture generator.

A Canvas is drawn in logical units (the picture's true proportions, e.g.
1920 x 1080 for a 16:9 screen) at a supersampling factor, and `finish` scales
it to the power-of-two texture size. Squashing a 16:9 picture into 2048 x 1024
there is intended: the game's quad stretches it back to 16:9.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

import palette


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    """Blends two RGB or RGBA tuples; t = 0 gives c0."""
    out = tuple(int(round(lerp(a, b, t))) for a, b in zip(c0, c1))
    if len(c0) == 4 and len(c1) == 3:
        out = out + (c0[3],)
    return out


def rgba(color, alpha=None):
    if len(color) == 3:
        color = tuple(color) + (255,)
    if alpha is not None:
        color = tuple(color[:3]) + (int(alpha),)
    return tuple(color)


def shade(color, amount):
    """Darkens (amount < 0) or lightens (amount > 0) an RGB colour."""
    target = (0, 0, 0) if amount < 0 else (255, 255, 255)
    return mix(color[:3], target, abs(amount)) + tuple(color[3:])


def rotate_points(points, angle_deg, cx, cy):
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def ellipse_points(cx, cy, rx, ry, n=96, a0=0.0, a1=360.0):
    pts = []
    for i in range(n + 1):
        a = math.radians(lerp(a0, a1, i / n))
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def star_points(cx, cy, r_out, r_in, spikes=5, rotation=-90.0):
    pts = []
    for i in range(spikes * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / spikes)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def stroke_polygon(center_line, widths):
    """Turns a centre line with a width per point into a closed outline polygon."""
    left, right = [], []
    n = len(center_line)
    for i, (x, y) in enumerate(center_line):
        x0, y0 = center_line[max(i - 1, 0)]
        x1, y1 = center_line[min(i + 1, n - 1)]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length, dx / length
        half = widths[i] * 0.5
        left.append((x + nx * half, y + ny * half))
        right.append((x - nx * half, y - ny * half))
    # Round the far end with a small fan.
    ex, ey = center_line[-1]
    tip = []
    half = widths[-1] * 0.5
    dx = center_line[-1][0] - center_line[-2][0]
    dy = center_line[-1][1] - center_line[-2][1]
    base = math.atan2(dy, dx)
    for k in range(1, 8):
        a = base + math.pi / 2 - math.pi * k / 8
        tip.append((ex + math.cos(a) * half, ey + math.sin(a) * half))
    return left + tip + right[::-1]


class BlendDraw:
    """ImageDraw that blends translucent colours instead of overwriting.

    Pillow's ImageDraw writes RGBA values straight into an RGBA image, so a
    half-transparent stroke would punch a half-transparent hole. Calls with a
    colour whose alpha lies between 0 and 255 are drawn on a small layer and
    composited; opaque colours and fully clear ones (which cut holes) are
    drawn directly.
    """

    SHAPES = ("polygon", "line", "ellipse", "rectangle", "rounded_rectangle", "text")

    def __init__(self, img):
        self.img = img
        self.raw = ImageDraw.Draw(img)

    def __getattr__(self, name):
        if name not in self.SHAPES:
            return getattr(self.raw, name)
        return lambda *args, **kw: self._call(name, *args, **kw)

    def _call(self, name, xy, *args, **kw):
        colours = [kw.get(k) for k in ("fill", "outline", "stroke_fill") if kw.get(k) is not None]
        translucent = any(len(c) == 4 and 0 < c[3] < 255 for c in colours if isinstance(c, tuple))
        if not translucent:
            return getattr(self.raw, name)(xy, *args, **kw)
        if name == "text":
            x0, y0, x1, y1 = self.raw.textbbox(xy, args[0], font=kw.get("font"), anchor=kw.get("anchor"),
                                               stroke_width=kw.get("stroke_width", 0))
        else:
            pts = _flat_points(xy)
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            x0, y0, x1, y1 = min(xs), min(ys), max(xs), max(ys)
        pad = int(kw.get("width", 0) or 0) + 4
        ox, oy = int(math.floor(x0)) - pad, int(math.floor(y0)) - pad
        w, h = int(math.ceil(x1)) + pad - ox + 1, int(math.ceil(y1)) + pad - oy + 1
        layer = Image.new("RGBA", (max(1, w), max(1, h)), (0, 0, 0, 0))
        getattr(ImageDraw.Draw(layer), name)(_shift(xy, -ox, -oy), *args, **kw)
        _paste_clipped(self.img, layer, ox, oy)


def _flat_points(xy):
    if isinstance(xy[0], (tuple, list)):
        return [tuple(p) for p in xy]
    return [(xy[i], xy[i + 1]) for i in range(0, len(xy), 2)]


def _shift(xy, dx, dy):
    if isinstance(xy[0], (tuple, list)):
        return [(p[0] + dx, p[1] + dy) for p in xy]
    if len(xy) == 2:
        return (xy[0] + dx, xy[1] + dy)
    return [v + (dx if i % 2 == 0 else dy) for i, v in enumerate(xy)]


def _paste_clipped(img, layer, ox, oy):
    """alpha_composite for a layer that may start left of or above the image."""
    cx, cy = max(0, -ox), max(0, -oy)
    if cx >= layer.size[0] or cy >= layer.size[1]:
        return
    img.alpha_composite(layer, (max(0, ox), max(0, oy)), (cx, cy))


class Canvas:
    """An RGBA picture drawn in logical units at `ss` times the resolution."""

    def __init__(self, width, height, ss=4):
        self.w = width
        self.h = height
        self.ss = ss
        self.img = Image.new("RGBA", (int(width * ss), int(height * ss)), (0, 0, 0, 0))
        self.draw = BlendDraw(self.img)
        # Where the picture put its words, decorations and frame lines, in
        # logical units: (kind, (x0, y0, x1, y1), what). Frames give the area
        # inside their line and its corner radius. The layout checks read it.
        self.layout = []

    # Layout ------------------------------------------------------------
    def note(self, kind, box, what="", radius=0.0):
        self.layout.append((kind, tuple(float(v) for v in box), what, float(radius)))

    def text_box(self, x, y, s, size, font="bold", stroke=0, anchor="mm", max_width=None):
        """The box and letter size a text would take, without drawing it."""
        f, px = self._fit_font(s, size, font, stroke, anchor, max_width)
        box = self.draw.textbbox((x * self.ss, y * self.ss), s, font=f, anchor=anchor,
                                 stroke_width=int(round(stroke * self.ss)))
        return tuple(v / self.ss for v in box), px

    def is_clear(self, box, pad=0.0):
        """True when the box, grown by pad, meets no noted text or decoration and stays inside every frame."""
        x0, y0, x1, y1 = box[0] - pad, box[1] - pad, box[2] + pad, box[3] + pad
        for kind, b, _, radius in self.layout:
            if kind == "frame":
                if not box_in_rounded(box, b, radius, pad):
                    return False
            elif x0 < b[2] and b[0] < x1 and y0 < b[3] and b[1] < y1:
                return False
        return True

    # Coordinates -------------------------------------------------------
    def _p(self, points):
        s = self.ss
        return [(x * s, y * s) for x, y in points]

    def _box(self, x0, y0, x1, y1):
        s = self.ss
        return [x0 * s, y0 * s, x1 * s, y1 * s]

    def new_layer(self):
        return Canvas(self.w, self.h, self.ss)

    def mask(self):
        """A blank single-channel mask of this canvas's size."""
        return Image.new("L", self.img.size, 0)

    # Shapes ------------------------------------------------------------
    def polygon(self, points, fill=None, outline=None, width=0):
        pts = self._p(points)
        if fill is not None:
            self.draw.polygon(pts, fill=rgba(fill))
        if outline is not None and width > 0:
            self.polyline(points + [points[0], points[1]], outline, width)

    def polyline(self, points, color, width, caps=True):
        pts = self._p(points)
        w = max(1, int(round(width * self.ss)))
        self.draw.line(pts, fill=rgba(color), width=w, joint="curve")
        if caps:
            r = w / 2.0
            for x, y in (pts[0], pts[-1]):
                self.draw.ellipse([x - r, y - r, x + r, y + r], fill=rgba(color))

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=0):
        if outline is not None and width > 0 and fill is None:
            h = width / 2.0
            self.draw.ellipse(self._box(cx - rx - h, cy - ry - h, cx + rx + h, cy + ry + h), outline=rgba(outline),
                              width=max(1, int(round(width * self.ss))))
        elif outline is not None and width > 0:
            h = width / 2.0
            self.draw.ellipse(self._box(cx - rx - h, cy - ry - h, cx + rx + h, cy + ry + h), fill=rgba(outline))
            if fill is not None:
                self.draw.ellipse(self._box(cx - rx + h, cy - ry + h, cx + rx - h, cy + ry - h), fill=rgba(fill))
        elif fill is not None:
            self.draw.ellipse(self._box(cx - rx, cy - ry, cx + rx, cy + ry), fill=rgba(fill))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def ring(self, cx, cy, r, width, color):
        """A circle outline of the given stroke width centred on radius r."""
        h = width / 2.0
        box = self._box(cx - r - h, cy - r - h, cx + r + h, cy + r + h)
        self.draw.ellipse(box, outline=rgba(color), width=max(1, int(round(width * self.ss))))

    def rrect(self, x0, y0, x1, y1, radius, fill=None, outline=None, width=0):
        s = self.ss
        if outline is not None and width > 0 and fill is None:
            h = width / 2.0
            self.draw.rounded_rectangle(self._box(x0 - h, y0 - h, x1 + h, y1 + h), radius=(radius + h) * s,
                                        outline=rgba(outline), width=max(1, int(round(width * s))))
        elif outline is not None and width > 0:
            h = width / 2.0
            self.draw.rounded_rectangle(self._box(x0 - h, y0 - h, x1 + h, y1 + h), radius=(radius + h) * s,
                                        fill=rgba(outline))
            if fill is not None:
                self.draw.rounded_rectangle(self._box(x0 + h, y0 + h, x1 - h, y1 - h),
                                            radius=max(0.0, radius - h) * s, fill=rgba(fill))
        elif fill is not None:
            self.draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius=radius * s, fill=rgba(fill))

    def rect(self, x0, y0, x1, y1, fill):
        self.draw.rectangle(self._box(x0, y0, x1, y1), fill=rgba(fill))

    # Masks and fills ----------------------------------------------------
    def shape_mask(self, draw_fn):
        """Runs draw_fn(ImageDraw, to_pixels) on a fresh mask and returns it."""
        m = self.mask()
        draw_fn(ImageDraw.Draw(m), self)
        return m

    def polygon_mask(self, points):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self._p(points), fill=255)
        return m

    def ellipse_mask(self, cx, cy, rx, ry):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self._box(cx - rx, cy - ry, cx + rx, cy + ry), fill=255)
        return m

    def rrect_mask(self, x0, y0, x1, y1, radius):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self._box(x0, y0, x1, y1), radius=radius * self.ss, fill=255)
        return m

    def paint(self, mask, source, opacity=1.0):
        """Composites a colour or an RGBA image through a mask."""
        if isinstance(source, tuple):
            source = Image.new("RGBA", self.img.size, rgba(source))
        if source.size != self.img.size:
            source = source.resize(self.img.size, Image.BICUBIC)
        a = ImageChops.multiply(source.getchannel("A"), mask)
        if opacity < 1.0:
            a = a.point(lambda v: int(v * opacity))
        layer = source.copy()
        layer.putalpha(a)
        self.img.alpha_composite(layer)

    def linear_gradient(self, c0, c1, vertical=True, start=0.0, end=None):
        """An RGBA image running from c0 to c1 between two logical coordinates."""
        n = self.img.size[1] if vertical else self.img.size[0]
        end = (self.h if vertical else self.w) if end is None else end
        s, e = start * self.ss, end * self.ss
        span = (e - s) or 1.0
        line = Image.new("L", (1, n) if vertical else (n, 1))
        line.putdata([int(255 * min(1.0, max(0.0, (i - s) / span))) for i in range(n)])
        ramp = line.resize(self.img.size, Image.NEAREST)
        a = Image.new("RGBA", self.img.size, rgba(c0))
        b = Image.new("RGBA", self.img.size, rgba(c1))
        return Image.composite(b, a, ramp)

    def radial_gradient(self, cx, cy, r, inner, outer):
        """An RGBA image: inner colour at (cx, cy), outer colour from radius r on."""
        size = max(2, int(round(2 * r * self.ss)))
        ramp = _radial_ramp().resize((size, size), Image.BILINEAR)
        full = Image.new("L", self.img.size, 255)
        full.paste(ramp, (int(round(cx * self.ss - size / 2)), int(round(cy * self.ss - size / 2))))
        a = Image.new("RGBA", self.img.size, rgba(inner))
        b = Image.new("RGBA", self.img.size, rgba(outer))
        return Image.composite(b, a, full)

    # Whole-canvas operations ---------------------------------------------
    def composite(self, other, opacity=1.0):
        """Lays another canvas of this size over this one; its layout comes along."""
        self.layout.extend(other.layout)
        src = other.img
        if opacity < 1.0:
            src = src.copy()
            src.putalpha(src.getchannel("A").point(lambda v: int(v * opacity)))
        self.img.alpha_composite(src)

    def rotated(self, angle_deg, cx=None, cy=None):
        """Returns a copy turned counter-clockwise (as seen) about (cx, cy), by default the centre."""
        cx = self.w / 2 if cx is None else cx
        cy = self.h / 2 if cy is None else cy
        out = Canvas(self.w, self.h, self.ss)
        out.img = self.img.rotate(angle_deg, resample=Image.BICUBIC, center=(cx * self.ss, cy * self.ss))
        out.draw = BlendDraw(out.img)
        return out

    def outlined(self, width, color):
        """Returns a copy with a solid outline of `width` around its silhouette."""
        alpha = self.img.getchannel("A")
        r = width * self.ss
        grown = alpha.filter(ImageFilter.GaussianBlur(r * 0.5)).point(lambda v: 255 if v > 8 else 0)
        grown = grown.filter(ImageFilter.GaussianBlur(self.ss * 0.5))
        out = Canvas(self.w, self.h, self.ss)
        base = Image.new("RGBA", self.img.size, rgba(color))
        base.putalpha(grown)
        out.img = base
        out.img.alpha_composite(self.img)
        out.draw = BlendDraw(out.img)
        out.layout = list(self.layout)
        return out

    def drop_shadow(self, dx, dy, blur, color=(0, 0, 0), opacity=0.35):
        """Returns a copy with a soft shadow of its silhouette behind it."""
        alpha = self.img.getchannel("A")
        sh = alpha.filter(ImageFilter.GaussianBlur(blur * self.ss)).point(lambda v: int(v * opacity))
        layer = Image.new("RGBA", self.img.size, rgba(color))
        layer.putalpha(sh)
        shifted = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        shifted.paste(layer, (int(dx * self.ss), int(dy * self.ss)))
        out = Canvas(self.w, self.h, self.ss)
        out.img = shifted
        out.img.alpha_composite(self.img)
        out.draw = BlendDraw(out.img)
        out.layout = list(self.layout)
        return out

    def blur(self, radius):
        # Blur with premultiplied alpha, or clear pixels would darken the edges.
        self.img = self.img.convert("RGBa").filter(ImageFilter.GaussianBlur(radius * self.ss)).convert("RGBA")
        self.draw = BlendDraw(self.img)

    def clip(self, mask):
        """Keeps only what lies inside the mask."""
        self.img.putalpha(ImageChops.multiply(self.img.getchannel("A"), mask))

    # Text ----------------------------------------------------------------
    def _fit_font(self, s, size, font, stroke, anchor, max_width):
        px = size
        while True:
            f = ImageFont.truetype(palette.FONTS[font], max(4, int(px * self.ss)))
            box = self.draw.textbbox((0, 0), s, font=f, anchor=anchor, stroke_width=int(stroke * self.ss))
            width = (box[2] - box[0]) / self.ss
            if max_width is None or width <= max_width or px <= 6:
                return f, px
            px *= max_width / width * 0.98

    def text(self, x, y, s, size, fill, font="bold", stroke=0, stroke_fill=None, anchor="mm", max_width=None,
             spacing=0.0, record=True):
        """Draws a line of text; shrinks it to fit max_width when given. Returns the size used.

        The text's box goes into the layout unless record is false (a letter
        that belongs to an icon or key cap, which is noted as a whole)."""
        f, px = self._fit_font(s, size, font, stroke, anchor, max_width)
        if record and s.strip():
            box = self.draw.textbbox((x * self.ss, y * self.ss), s, font=f, anchor=anchor,
                                     stroke_width=int(round(stroke * self.ss)))
            self.note("text", [v / self.ss for v in box], s)
        self.draw.text((x * self.ss, y * self.ss), s, font=f, fill=rgba(fill), anchor=anchor,
                       stroke_width=int(round(stroke * self.ss)),
                       stroke_fill=rgba(stroke_fill) if stroke_fill is not None else None)
        return px

    # Output --------------------------------------------------------------
    def finish(self, size):
        """Scales to the texture size and bleeds colour into clear pixels."""
        out = self.img.resize(size, Image.LANCZOS)
        return bleed_edges(out)


def box_in_rounded(box, frame, radius, pad=0.0):
    """True when the box, grown by pad, lies inside the rounded rectangle `frame`."""
    x0, y0, x1, y1 = frame
    for px, py in ((box[0] - pad, box[1] - pad), (box[2] + pad, box[1] - pad), (box[0] - pad, box[3] + pad),
                   (box[2] + pad, box[3] + pad)):
        if not (x0 <= px <= x1 and y0 <= py <= y1):
            return False
        cx = min(max(px, x0 + radius), x1 - radius)
        cy = min(max(py, y0 + radius), y1 - radius)
        if math.hypot(px - cx, py - cy) > radius + 1e-6:
            return False
    return True


_RAMP = []


def _radial_ramp():
    """512 x 512: 0 at the centre rising linearly to 255 at the inscribed circle and beyond."""
    if not _RAMP:
        n = 512
        half = n / 2.0
        data = []
        for y in range(n):
            dy = (y + 0.5 - half) ** 2
            for x in range(n):
                d = math.sqrt((x + 0.5 - half) ** 2 + dy) / half
                data.append(min(255, int(d * 255)))
        ramp = Image.new("L", (n, n))
        ramp.putdata(data)
        _RAMP.append(ramp)
    return _RAMP[0]


def bleed_edges(img):
    """Gives fully transparent pixels the colour of their visible neighbours.

    The game filters textures linearly; without this, clear pixels (black)
    would darken every anti-aliased edge.
    """
    alpha = img.getchannel("A")
    if alpha.getextrema()[0] == 255:
        return img
    premul = img.convert("RGBa")
    spread = premul.filter(ImageFilter.GaussianBlur(3)).convert("RGBA")
    wide = premul.filter(ImageFilter.GaussianBlur(12)).convert("RGBA")
    wide.alpha_composite(spread)
    fill = wide.copy()
    fill.putalpha(0)
    visible = alpha.point(lambda v: 255 if v > 0 else 0)
    return Image.composite(img, fill, visible)
