#!/usr/bin/python3
"""Builds TavikMyanmar-Regular.ttf, the font that draws the presentation encoding.

The text shaper (myanmar_text/ventext.cpp) writes Myanmar text in a visual-order glyph
encoding and shifts it to U+E000..U+E09F; labels are then drawn one code point after
another, with the font's advances and no shaping. This script makes a font for that
from Debian's Noto Sans Myanmar: for every code of the encoding it asks HarfBuzz
(hb-shape) how Noto Sans Myanmar draws the Unicode text the code stands for, in a
typical syllable, and copies the glyphs HarfBuzz chose, at the offsets it placed them,
into one glyph at the code's private-use code point. A mark thus becomes a glyph of
zero advance whose outline sits where HarfBuzz puts the mark over that syllable's base;
a sign drawn in front of the base keeps the advance up to the base.

Where Noto draws a code's sign only inside a ligature with its neighbour (u with the
dot below, tall aa with asat, medial ra with wa), the code's glyph is what the ligature
holds beyond the neighbour's own glyph: the contours of the ligature that the
neighbour, drawn as its own code draws it, does not already cover.

The font also carries the Myanmar digits at U+1040..U+1049, the spaces and
zero-width marks the shaper and the syllable breaker write, and the printable ASCII
and a few punctuation marks from Noto Sans, so that a Myanmar label with digits or
Latin letters in it needs no second font. It has no layout tables, so a renderer that
shapes anyway (SDL2_ttf with HarfBuzz) draws it exactly glyph by glyph.

usage: make_myanmar_font.py [--noto-myanmar PATH] [--noto-sans PATH] [--out PATH]
                            [--table PATH] [--check COMMITTED]
With --check the font is built into --out and compared with COMMITTED, outline by
outline; the exit status is 1 when they differ.
"""

import argparse
import json
import subprocess
import sys
import unicodedata

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools import subset

NOTO_MYANMAR = "/usr/share/fonts/truetype/noto/NotoSansMyanmar-Regular.ttf"
NOTO_SANS = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"

FAMILY = "Tavik Myanmar"
PS_NAME = "TavikMyanmar-Regular"

# What each code U+1000..U+109F of the encoding stands for, as a Unicode syllable in
# which HarfBuzz draws it: the characters in [brackets] are the code's own, the others
# the typical base around them. A tuple (whole, part) takes from the run that `whole`
# draws for its bracketed characters the contours that `part` does not cover (see the
# module text); the result is drawn where the encoding writes the code, right behind
# the bracketed characters of `part`. Further items: "after_base", the code is drawn
# behind the base, for a sign whose neighbour stands in front of the base; "below",
# only the ligature's contours below the baseline are the code's (a stacked letter in
# a ligature whose upper letter is reshaped); ("glyph", NAME), the Noto glyph NAME is
# set where the remaining contour stands, for a ligature whose remaining contour is
# only a counter. A tuple (template, "base_room") is drawn from the template alone, and
# the room HarfBuzz gives the letter in front of the code (a wider advance, for a kinzi
# over a tall aa or a tall aa before a medial ra) is the code's: it widens the code's
# advance, so the encoding's base keeps its own; with "room_after" the spacers that
# HarfBuzz sets right behind the code's glyphs (room for a medial ra that follows) widen
# the code's advance. Codes not listed are Unicode characters that the shaper passes
# through unchanged: the character's own glyph, after a ka when it is a mark.
CODES = {
    0x1025: ("[ဥ]", "letter u; the shaper also writes it for nya before asat"),
    0x102B: ("ခ[ါ]", "tall aa"),
    0x102C: ("က[ာ]", "aa"),
    0x102D: ("က[ိ]", "i"),
    0x102E: ("က[ီ]", "ii"),
    0x102F: ("က[ု]", "u"),
    0x1030: ("က[ူ]", "uu"),
    0x1031: ("က[ေ]", "e, in front of its consonant"),
    0x1032: ("က[ဲ]", "ai"),
    0x1033: ("ကျ[ု]", "tall u, after a medial"),
    0x1034: ("ကျ[ူ]", "tall uu, after a medial"),
    0x1035: ("က[ိံ]", "i with anusvara"),
    0x1036: ("က[ံ]", "anusvara"),
    0x1037: ("င[့]", "dot below"),
    0x1038: ("က[း]", "visarga"),
    0x1039: ("က[္]", "virama of a stack that has no code of its own"),
    0x103A: ("င[်]", "asat"),
    0x103B: ("က[ျ]", "medial ya"),
    0x103C: ("ပ[ြ]", "medial ra, narrow, in front of its consonant"),
    0x103D: ("က[ွ]", "medial wa"),
    0x103E: ("က[ှ]", "medial ha"),
    0x1050: ("[ရ]ှ", "ra with its tail cut, over a medial ha"),
    0x1051: ("[ရ]ု", "ra with its tail cut, over u or uu"),
    0x1052: ("တ[္တ]", "stacked ta under a wide letter"),
    0x1053: (("[ဏ္ဌ]", "[ဏ]"), "stacked ttha under nna"),
    0x1054: (("[င်္]ဂါ", "base_room"), "kinzi over a tall aa, which moves right for it"),
    0x1055: (("ပ[ါ]ပြ", "base_room"), "tall aa before a medial ra, moved right"),
    0x1056: (("ပ[ါ်]ပြ", "ပ[ါ]ပ"), "asat over a tall aa, with room for a medial ra after it"),
    0x1057: (("ခ[ါ်]", "ခ[ါ]"), "asat over tall aa"),
    0x1058: ("[ဌ္ဌ]", "doubled ttha"),
    0x1059: ("[န]ု", "short na, over a mark below"),
    0x105A: ("ကျ[ိ]", "i over a medial ya"),
    0x105B: ("ကျ[ီ]", "ii over a medial ya"),
    0x105C: ("ကျ[ဲ]", "ai over a medial ya"),
    0x105D: ("ကျ[ံ]", "anusvara over a medial ya"),
    0x105E: ("ကျ[ိံ]", "i with anusvara over a medial ya"),
    0x105F: (("က[ု့]ကြ", "က[ု]ကြ", "room_after"), "dot below, lowered, with room for a medial ra after it"),
    0x1060: ("က[္က]", "stacked ka"),
    0x1061: ("က[္ခ]", "stacked kha"),
    0x1062: ("ဂ[္ဂ]", "stacked ga"),
    0x1063: ("ဂ[္ဃ]", "stacked gha"),
    0x1064: ("[င်္]ဂ", "kinzi, behind its consonant"),
    0x1065: ("[င်္]ဂ[ိ]", "kinzi with i"),
    0x1066: ("[င်္]ဂ[ီ]", "kinzi with ii"),
    0x1067: ("[င်္]ဂ[ံ]", "kinzi with anusvara"),
    0x1068: ("စ[္စ]", "stacked ca"),
    0x1069: ("စ[္ဆ]", "stacked cha"),
    0x106A: ("ဇ[္ဇ]", "stacked ja"),
    0x106B: ("ဇ[္ဈ]", "stacked jha"),
    0x106C: ("[ဉ]္စ", "nya over a stacked consonant"),
    0x106D: ("[ည]ွ", "nnya over a medial below"),
    0x106E: (("[ဋ္ဋ]", "[ဋ]", "below"), "stacked tta"),
    0x106F: (("[ဏ္ဋ]", "[ဏ]"), "stacked tta (second form), under a wide letter"),
    0x1070: (("[ဋ္ဌ]", "[ဋ]", "below"), "stacked ttha"),
    0x1071: (("[ဏ္ဍ]", "[ဏ]"), "stacked dda"),
    0x1072: ("ဋ[္ဍ]", "stacked dda (second form)"),
    0x1073: ("ဏ[္ဎ]", "stacked ddha"),
    0x1074: ("ဏ[္ဏ]", "stacked nna"),
    0x1075: ("န[္တ]", "stacked ta"),
    0x1076: ("တ[္တွ]", "stacked ta with wa"),
    0x1077: ("တ[္ထ]", "stacked tha"),
    0x1078: ("ဒ[္ဒ]", "stacked da"),
    0x1079: ("ဒ[္ဓ]", "stacked dha"),
    0x107A: ("န[္န]", "stacked na"),
    0x107B: ("ပ[္ပ]", "stacked pa"),
    0x107C: ("ပ[္ဖ]", "stacked pha"),
    0x107D: ("ဗ[္ဗ]", "stacked ba"),
    0x107E: ("မ[္ဘ]", "stacked bha"),
    0x107F: ("မ[္မ]", "stacked ma"),
    0x1080: ("က[ျ]", "medial ya (second form)"),
    0x1081: ("က[ျွ]", "medials ya and wa"),
    0x1082: ("က[ျှ]", "medials ya and ha"),
    0x1083: ("က[ျွှ]", "medials ya, wa and ha"),
    0x1084: ("က[ြ]", "medial ra, wide, in front of its consonant"),
    0x1085: ("ပ[ြ]", "medial ra (second form)"),
    0x1086: ("ပ[ြ]ိ", "medial ra, narrow, its top cut for an upper vowel"),
    0x1087: ("က[ြ]ိ", "medial ra, wide, its top cut for an upper vowel"),
    0x1088: (("န့[်]ကြ", "room_after"), "asat over na after its dot, with room for a medial ra after it"),
    0x1089: (("က[ွ့]ကြ", "က[ွ]ကြ", "room_after"), "dot below beside a medial wa, with room for a medial ra after it"),
    0x108A: (("ကု့[်]ကြ", "room_after"), "asat after a lowered dot below, with room for a medial ra after it"),
    0x108C: ("လ[္လ]", "stacked la"),
    0x108D: (("ပ[ြွ]", "ပ[ြ]", "after_base", ("glyph", "medial_wa")), "medial wa under a medial ra"),
    0x108E: ("က[ွှ]", "medials wa and ha"),
    0x108F: ("[ဿ]", "great sa"),
    0x1090: ("က[ှ]", "medial ha (second form)"),
    0x1091: ("ကြ[ှ]", "medial ha under a medial ra"),
    0x1092: ("က[ှု]", "medial ha with u"),
    0x1093: ("ရ[ှ]", "medial ha under the letter ra"),
    0x1094: (("က[ု့]", "က[ု]"), "dot below, lowered: after u, uu or na"),
    0x1095: ("ကျ[့]", "dot below beside a spacing mark: a medial ya, a tall u, a ha under ra"),
    0x1096: ("ရ[ု]", "u under the letter ra"),
    0x1097: ("ရ[ူ]", "uu under the letter ra"),
    0x1098: ("ရ[ွ]", "medial wa under the letter ra"),
    0x1099: (("က[ွ့]", "က[ွ]"), "dot below beside a medial wa"),
    0x109A: ("န[်]", "asat over na"),
    0x109B: ("န[့]", "dot below beside na"),
    0x109C: ("န[ိ]ု", "i over na or the short na"),
    0x109D: ("န[ီ]", "ii over na or the short na"),
    0x109E: ("န[ဲ]", "ai over na or the short na"),
    0x109F: (("န[့]ကြ", "room_after"), "dot below beside na, with room for a medial ra after it"),
}

# Characters outside the Myanmar block, copied as they are: the spaces and the
# zero-width marks of the syllable breaker from Noto Sans Myanmar, printable ASCII and
# a few punctuation marks from Noto Sans.
MYANMAR_EXTRAS = [0x0020, 0x00A0, 0x200B, 0x200C, 0x200D, 0x25CC]
LATIN_EXTRAS = list(range(0x21, 0x7F)) + [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                          0x2022, 0x2026]


def parse_template(template):
    """'က[ု]' -> ('ကု', {1}): the text and the indices of the code's own characters."""
    text, own, inside = "", set(), False
    for ch in template:
        if ch == "[":
            inside = True
        elif ch == "]":
            inside = False
        else:
            if inside:
                own.add(len(text))
            text += ch
    return text, own


def shape(font_path, text):
    """HarfBuzz's glyphs for `text`: (name, cluster, x, y, advance), x and y absolute."""
    out = subprocess.run(
        ["hb-shape", "--output-format=json", "--cluster-level=2", font_path, text],
        check=True, capture_output=True, text=True).stdout
    pen, glyphs = 0, []
    for g in json.loads(out):
        glyphs.append((g["g"], g["cl"], pen + g["dx"], g["dy"], g["ax"]))
        pen += g["ax"]
    return glyphs


class Contours:
    """Outlines of Noto glyphs as lists of contours, each a tuple of pen operations."""

    def __init__(self, font):
        self.font = font
        self.glyph_set = font.getGlyphSet()
        self.cache = {}

    def of(self, name, dx=0, dy=0):
        if name not in self.cache:
            pen = DecomposingRecordingPen(self.glyph_set)
            self.glyph_set[name].draw(pen)
            contours, current = [], []
            for op, args in pen.value:
                current.append((op, args))
                if op in ("closePath", "endPath"):
                    contours.append(tuple(current))
                    current = []
            self.cache[name] = contours
        return [tuple((op, tuple((x + dx, y + dy) for x, y in args)) for op, args in c)
                for c in self.cache[name]]


def run_of(font, font_path, template, flags=()):
    """The glyphs HarfBuzz draws for the template's own characters, the pen position
    where the encoding draws them and the pen position behind them.

    The encoding draws the base in front of a code with the base's own glyph, so the
    code's place is measured from the start of HarfBuzz's base glyph plus the advance
    of the base's own glyph: a base that HarfBuzz swaps for a wider form, or a spacer
    it puts in front of a wide stacked consonant, does not move the code. With the
    flag "base_room" the glyphs keep HarfBuzz's places, so room that HarfBuzz adds to
    the base's advance for the code moves the code's glyphs and widens its advance;
    with "room_after" the spacers HarfBuzz puts right behind them widen it too."""
    text, own = parse_template(template)
    glyphs = shape(font_path, text)
    mine = [i for i, g in enumerate(glyphs) if g[1] in own]
    if not mine:
        raise SystemExit(f"make_myanmar_font: no glyph for the code in {template!r}")
    if mine != list(range(mine[0], mine[-1] + 1)):
        raise SystemExit(f"make_myanmar_font: the code's glyphs in {template!r} are apart")
    start = sum(g[4] for g in glyphs[:mine[0]])
    origin = start
    if mine[0] > 0:
        before = glyphs[mine[0] - 1]
        own_glyph = font.getBestCmap()[ord(text[before[1]])]
        origin = start - before[4] + font["hmtx"][own_glyph][0]
    shift = 0 if "base_room" in flags else origin - start
    run = [(name, cluster, x + shift, y, advance)
           for name, cluster, x, y, advance in (glyphs[i] for i in mine)]
    end = start + shift + sum(g[4] for g in run)
    if "room_after" in flags:
        glyf = font["glyf"]
        for name, _, _, _, advance in glyphs[mine[-1] + 1:]:
            if glyf[name].numberOfContours != 0:
                break
            end += advance
    return run, origin, end


def split_recipe(recipe):
    """A recipe's template, the template of its part (or None) and its flags."""
    if isinstance(recipe, str):
        return recipe, None, ()
    templates = [r for r in recipe if isinstance(r, str) and "[" in r]
    flags = tuple(r for r in recipe if not (isinstance(r, str) and "[" in r))
    return templates[0], templates[1] if len(templates) > 1 else None, flags


def code_outline(contours, font_path, recipe):
    """(contours relative to the code's pen position, advance, names of Noto glyphs)."""
    whole, part, flags = split_recipe(recipe)
    if part is None:
        run, origin, end = run_of(contours.font, font_path, whole, flags)
        outline = []
        for name, _, x, y, _ in run:
            outline += contours.of(name, x - origin, y)
        return outline, end - origin, [g[0] for g in run]
    after_base = "after_base" in flags
    whole_run, whole_origin, whole_end = run_of(contours.font, font_path, whole, flags)
    part_run, part_origin, part_end = run_of(contours.font, font_path, part)
    if whole_origin != part_origin:
        raise SystemExit(f"make_myanmar_font: {whole!r} and {part!r} start apart")
    covered = []
    for name, _, x, y, _ in part_run:
        covered += contours.of(name, x, y)
    rest = []
    for name, _, x, y, _ in whole_run:
        rest += contours.of(name, x, y)
    # A contour of the ligature that has the place and size of one of the neighbour's
    # is the neighbour's own; where the ligature joins the two into one contour, the
    # joined contour is the code's glyph, drawn over the neighbour's.
    rest = [c for c in rest if not any(near(bounds(c), bounds(p)) for p in covered)]
    if "below" in flags:
        rest = [c for c in rest if bounds(c)[3] <= 40]
    for glyph in (f[1] for f in flags if isinstance(f, tuple) and f[0] == "glyph"):
        # A glyph of its own is set where the ligature's remaining contour (a counter
        # that needs the outline around it) stands.
        target = bounds(rest[-1])
        own = contours.of(glyph)
        have = bounds(own[-1])
        rest = contours.of(glyph, target[0] - have[0], target[1] - have[1])
    if not rest:
        raise SystemExit(f"make_myanmar_font: {whole!r} holds nothing beyond {part!r}")
    # The code is drawn right behind its neighbour, or behind the base that follows it.
    origin = part_end
    if after_base:
        origin = sum(g[4] for g in shape(font_path, parse_template(part)[0]))
    rest = [tuple((op, tuple((x - origin, y) for x, y in args)) for op, args in c)
            for c in rest]
    advance = 0 if after_base else max(0, whole_end - part_end)
    return rest, advance, [g[0] for g in whole_run] + ["-"] + [g[0] for g in part_run]


def bounds(contour):
    points = [p for _, args in contour for p in args]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def near(a, b, tolerance=40):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def unicode_recipe(cp):
    ch = chr(cp)
    if unicodedata.category(ch).startswith("M"):
        return "က[" + ch + "]"
    return "[" + ch + "]"


def draw(outline):
    pen = TTGlyphPen(None)
    for contour in outline:
        for op, args in contour:
            getattr(pen, op)(*args)
    return pen.glyph()


def build(noto_myanmar, noto_sans, out_path, table_path=None):
    font = TTFont(noto_myanmar, recalcTimestamp=False)
    contours = Contours(font)
    glyf, hmtx = font["glyf"], font["hmtx"]
    order = list(font.getGlyphOrder())
    cmap = {}
    table = []
    for cp in range(0x1000, 0x10A0):
        recipe, meaning = CODES.get(cp, (unicode_recipe(cp), "Unicode " + unicodedata.name(
            chr(cp), "U+%04X" % cp).title()))
        outline, advance, names = code_outline(contours, noto_myanmar, recipe)
        name = "xp%04X" % (cp + 0xD000)
        glyph = draw(outline)
        glyf[name] = glyph
        order.append(name)
        glyph.recalcBounds(glyf)
        hmtx[name] = (advance, getattr(glyph, "xMin", 0))
        cmap[cp + 0xD000] = name
        if 0x1040 <= cp <= 0x1049:
            cmap[cp] = name
        table.append({"code": "U+%04X" % (cp + 0xD000), "stands for": meaning,
                      "syllable": recipe if isinstance(recipe, str) else list(recipe),
                      "glyphs": names, "advance": advance})
    base_cmap = font.getBestCmap()
    for cp in MYANMAR_EXTRAS:
        cmap[cp] = base_cmap[cp]
    font.setGlyphOrder(order)
    set_cmap(font, cmap)

    # Keep only what the cmap reaches, and no layout tables or hinting.
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "DSIG", "gasp"]
    options.glyph_names = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=list(cmap))
    subsetter.subset(font)

    add_latin(font, noto_sans)
    rename(font)
    font.save(out_path)
    if table_path:
        with open(table_path, "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=1)
    return table


def set_cmap(font, cmap):
    from fontTools.ttLib.tables._c_m_a_p import cmap_format_4
    table = cmap_format_4(4)
    table.platformID, table.platEncID, table.language = 3, 1, 0
    table.cmap = dict(cmap)
    font["cmap"].tables = [table]


def add_latin(font, noto_sans):
    latin = TTFont(noto_sans)
    if latin["head"].unitsPerEm != font["head"].unitsPerEm:
        raise SystemExit("make_myanmar_font: the two fonts' units differ")
    latin_set, latin_cmap = latin.getGlyphSet(), latin.getBestCmap()
    glyf, hmtx = font["glyf"], font["hmtx"]
    order = list(font.getGlyphOrder())
    cmap = font["cmap"].tables[0].cmap
    for cp in LATIN_EXTRAS:
        source = latin_cmap[cp]
        pen = DecomposingRecordingPen(latin_set)
        latin_set[source].draw(pen)
        tt = TTGlyphPen(None)
        pen.replay(tt)
        name = "latin." + source
        glyph = tt.glyph()
        glyf[name] = glyph
        order.append(name)
        glyph.recalcBounds(glyf)
        hmtx[name] = (latin["hmtx"][source][0], getattr(glyph, "xMin", 0))
        cmap[cp] = name
    font.setGlyphOrder(order)
    font["maxp"].numGlyphs = len(order)
    font["post"].formatType = 2.0


def rename(font):
    name = font["name"]
    copyright_text = name.getDebugName(0) or ""
    for record in list(name.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 21, 22):
            name.removeNames(nameID=record.nameID)
    name.setName(FAMILY, 1, 3, 1, 0x409)
    name.setName("Regular", 2, 3, 1, 0x409)
    name.setName(PS_NAME + ";built by tools/make_myanmar_font.py", 3, 3, 1, 0x409)
    name.setName(FAMILY + " Regular", 4, 3, 1, 0x409)
    name.setName(PS_NAME, 6, 3, 1, 0x409)
    name.setName(copyright_text + " Glyphs rearranged for the Tavik Lessons presentation "
                 "encoding by tools/make_myanmar_font.py.", 0, 3, 1, 0x409)


def outlines(path):
    """Every mapped code point's advance and outline, for comparing two builds."""
    font = TTFont(path)
    glyph_set, result = font.getGlyphSet(), {}
    for cp, name in sorted(font.getBestCmap().items()):
        pen = DecomposingRecordingPen(glyph_set)
        glyph_set[name].draw(pen)
        result[cp] = (glyph_set[name].width, pen.value)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--noto-myanmar", default=NOTO_MYANMAR)
    parser.add_argument("--noto-sans", default=NOTO_SANS)
    parser.add_argument("--out", required=True)
    parser.add_argument("--table", help="also write what each code was made from (JSON)")
    parser.add_argument("--check", metavar="COMMITTED")
    args = parser.parse_args()
    build(args.noto_myanmar, args.noto_sans, args.out, args.table)
    if args.check:
        built, committed = outlines(args.out), outlines(args.check)
        differ = sorted(set(built) ^ set(committed)) + sorted(
            cp for cp in set(built) & set(committed) if built[cp] != committed[cp])
        if differ:
            print("make_myanmar_font: %s differs from a fresh build at %s" % (
                args.check, ", ".join("U+%04X" % cp for cp in differ[:20])))
            return 1
        print("make_myanmar_font: %s matches a fresh build (%d code points)" % (
            args.check, len(built)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
