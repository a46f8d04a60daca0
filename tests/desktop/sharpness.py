# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whether a desktop draws the program's captions as sharp as the program
draws them itself at that scale.

The reference is the program's own drawing on a bare X server with
QT_SCALE_FACTOR set to the scale: no compositor between the program and the
pixels. A caption seen on a desktop is then compared with it by three
measures, on grey levels 0-255:

- the mean absolute Laplacian (4 neighbours) of the caption's crop: the
  strength of its edges. Text drawn at a lower scale and enlarged by the
  compositor keeps about half of it;
- the share of the ink (pixels darker than the middle of the reference's
  range) that is an intermediate grey rather than near-black: enlarged text
  is mostly grey (reported, for the record);
- the mean absolute difference at the best match, the crop moved up to a
  few pixels each way: 0 where the desktop shows the program's own pixels.

A caption is whole when its ink spans as far, each way, as in the reference.
"""
import subprocess

# A caption counts as sharp (or near-sharp: drawn at the next integer scale
# and reduced by the compositor, as GNOME and KWin do at fractional scales)
# when it keeps this share of the reference's Laplacian. Measured: near-sharp
# 0.89-1.07, enlarged by the compositor 0.39-0.55.
SHARP_LAPLACIAN_SHARE = 0.75
# Ink (darker than the middle of the reference's range) counts as an
# intermediate grey when lighter than this share of the way from the
# reference's darkest level to its lightest.
GREY_LOW = 0.25
# A caption's ink may end this many physical pixels short of the
# reference's, or beyond it, and still count as whole: blurring by a
# compositor's scaling moves an edge by a pixel or two; a cut letter takes
# more than that away.
WHOLE_TOLERANCE = 3


class Grey:
    """An 8-bit grey image, row by row."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @staticmethod
    def load(path):
        pgm = subprocess.run(["convert", path, "-colorspace", "gray", "-depth", "8", "pgm:-"],
                             check=True, capture_output=True).stdout
        fields, offset = [], 0
        while len(fields) < 4:  # P5, width, height, maximum; then one blank before the pixels
            while pgm[offset:offset + 1].isspace():
                offset += 1
            start = offset
            while not pgm[offset:offset + 1].isspace():
                offset += 1
            fields.append(pgm[start:offset])
        width, height = int(fields[1]), int(fields[2])
        return Grey(width, height, pgm[offset + 1:offset + 1 + width * height])

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def crop(self, x, y, width, height):
        """The part at (x, y) of that size; None if it leaves the image."""
        x, y, width, height = round(x), round(y), round(width), round(height)
        if x < 0 or y < 0 or width <= 0 or height <= 0 or x + width > self.width or y + height > self.height:
            return None
        rows = [self.pixels[(y + row) * self.width + x:(y + row) * self.width + x + width] for row in range(height)]
        return Grey(width, height, b"".join(rows))


def laplacian(image):
    """The mean absolute Laplacian over the image's inner pixels."""
    w, p = image.width, image.pixels
    total = count = 0
    for y in range(1, image.height - 1):
        for x in range(1, w - 1):
            i = y * w + x
            total += abs(4 * p[i] - p[i - 1] - p[i + 1] - p[i - w] - p[i + w])
            count += 1
    return total / count if count else 0.0


def levels(reference):
    """The darkest and the lightest level of the reference."""
    return min(reference.pixels), max(reference.pixels)


def grey_share(image, darkest, lightest):
    """The share of ink pixels that are an intermediate grey."""
    middle = (darkest + lightest) / 2
    low = darkest + GREY_LOW * (lightest - darkest)
    ink = [v for v in image.pixels if v < middle]
    return sum(1 for v in ink if v > low) / len(ink) if ink else 0.0


def ink_extent(image, darkest, lightest):
    """Left, top, right and bottom of the ink, or None without any."""
    middle = (darkest + lightest) / 2
    xs, ys = [], []
    for y in range(image.height):
        for x in range(image.width):
            if image.at(x, y) < middle:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def difference(a, b):
    return sum(abs(x - y) for x, y in zip(a.pixels, b.pixels)) / len(a.pixels)


def best_match(shot, reference, x, y, reach):
    """Where, within reach pixels of (x, y), the screenshot shows the
    reference best: (crop, difference)."""
    best = (None, float("inf"))
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            crop = shot.crop(x + dx, y + dy, reference.width, reference.height)
            if crop is not None:
                found = difference(crop, reference)
                if found < best[1]:
                    best = (crop, found)
    return best


def compare(shot, reference, x, y, reach=5):
    """The three measures of the screenshot's crop best matching the
    reference near (x, y), the reference's Laplacian, and the two inks'
    extents: a dictionary, or None when the crop is off the screenshot."""
    crop, diff = best_match(shot, reference, x, y, reach)
    if crop is None:
        return None
    darkest, lightest = levels(reference)
    return {"laplacian": laplacian(crop), "reference_laplacian": laplacian(reference),
            "grey": grey_share(crop, darkest, lightest), "reference_grey": grey_share(reference, darkest, lightest),
            "difference": diff, "ink": ink_extent(crop, darkest, lightest),
            "reference_ink": ink_extent(reference, darkest, lightest)}


def whole(measures):
    """Whether the caption's ink reaches as far as the reference's, each way."""
    ink, reference = measures["ink"], measures["reference_ink"]
    return ink is not None and all(abs(a - b) <= WHOLE_TOLERANCE for a, b in zip(ink, reference))


def sharp(measures):
    return measures["laplacian"] >= SHARP_LAPLACIAN_SHARE * measures["reference_laplacian"]


def describe(measures):
    return (f"Laplacian {measures['laplacian']:.0f} against {measures['reference_laplacian']:.0f}, "
            f"grey ink {measures['grey']:.0%} against {measures['reference_grey']:.0%}, "
            f"difference at the best match {measures['difference']:.1f}")
