"""Naming schemes for make_font_names.py. Each turns one family description
into (key, family) rows:

ps(base, family, styles)   PostScript names "base-Style". The family of a style
                           follows the desktop's grouping: regular, italic, bold
                           and bold italic share the family; every other weight
                           or width is a family of its own ("Minion Pro" and
                           "Minion Pro Semibold"). A family without a regular
                           weight gets its bold as a family of its own too
                           ("Aachen Bold").
face(name, styles)         An installed face and the names PDF producers write
                           for it: the name without blanks, with comma styles
                           ("Verdana,Bold"), and PostScript names; all give the
                           face itself.
bt(base, short, styles)    Foundry catalogue names with the "BT" suffix:
                           PostScript names "baseBT-Style" and the desktop
                           names "short Abbr BT" with and without blanks.
flat(base, family, styles) PostScript names that all give one family (the
                           clones of Times and Courier give the office faces).
same(names)                Names that are their own family (TeX fonts).

Style lists are blank-separated suffixes. "-" stands for the bare base name,
a suffix that starts with "+" is appended without a hyphen, one that starts
with "," or "_" is appended as it is.
"""

import re

ROWS = []

ITALIC_TOKENS = {"Italic", "Oblique", "It", "Ital", "Obl", "Obli", "Slanted",
                 "Slant", "Inclined", "Kursiv", "Ita", "Ic", "Ob", "Obliq",
                 "Kurs", "Cursive", "Csv", "O"}
REGULAR_TOKENS = {"Regular", "Roman", "Normal", "Plain", "Reg", "Regu", "Roma",
                  "Rg", "Rom", "Upright"}
BOLD_TOKENS = {"Bold", "Bd"}
WIDTH_TOKENS = {"Condensed", "Cond", "Cn", "Narrow", "Compressed", "Comp",
                "Extended", "Ext", "Ex", "Expanded", "Wide", "Compact", "Cmp",
                "ExtraCondensed", "UltraCondensed", "SemiCondensed", "XCn",
                "ExtraCompressed", "UltraCompressed", "ExtraExpanded"}
DROP_TOKENS = {"MT", "PS"}
PREFIXES = {"Extra", "Ultra", "Semi", "Demi", "Super", "X", "Ult"}
# Words that a prefix above joins ("ExtraBold", "SemiCondensed", "UltLt").
JOINABLE = {"Bold", "Bd", "Light", "Lt", "Black", "Blk", "Heavy", "Condensed",
            "Cond", "Cn", "Expanded", "Extended", "Ex", "Compressed", "Comp"}


def tokens_of(suffix):
    parts = re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+|[0-9]+", suffix)
    merged = []
    for p in parts:
        if merged and merged[-1] in PREFIXES and p in JOINABLE:
            merged[-1] += p
        else:
            merged.append(p)
    return merged


def add(key, family):
    ROWS.append((key, family))


def key_of(base, style):
    if style == "-":
        return base
    if style[0] == "+":
        return base + style[1:]
    if style[0] in ",_.":
        return base + style
    return base + "-" + style


def ps(base, family, styles, reg=(), bold=(), bare=False, alias=()):
    """PostScript names base-Style with desktop families."""
    styles = styles.split()
    regs = REGULAR_TOKENS | set(reg)
    bolds = BOLD_TOKENS | set(bold)

    def weight_of(style):
        if style == "-":
            return []
        suffix = style.lstrip("+,_.")
        toks = [t for t in tokens_of(suffix)
                if t not in ITALIC_TOKENS and t not in DROP_TOKENS]
        return [t for t in toks if t not in regs] if len(toks) > 0 else []

    weights = {s: weight_of(s) for s in styles}
    has_regular = any(not w for w in weights.values()) or bare
    for s in styles:
        w = weights[s]
        if has_regular:
            if len(w) == 1 and w[0] in bolds:
                w = []
            elif len(w) > 1 and any(t in bolds for t in w) and all(
                    t in bolds or t in WIDTH_TOKENS for t in w):
                w = [t for t in w if t not in bolds]
        fam = family + (" " + " ".join(w) if w else "")
        add(key_of(base, s), fam)
        for a in alias:
            add(key_of(a, s), fam)
    if bare:
        add(base, family)
        for a in alias:
            add(a, family)


def flat(base, family, styles):
    """PostScript names base-Style that all give one family."""
    for s in styles.split():
        add(key_of(base, s), family)


def face(name, styles="", base=None, comma=True, blanks=False, extra=()):
    """An installed face and the names producers write for it."""
    nospace = name.replace(" ", "")
    base = base or nospace
    add(nospace, name)
    if " " in name:
        add(name, name)
    if comma:
        for s in (",Bold", ",Italic", ",BoldItalic"):
            add(nospace + s, name)
    if blanks and " " in name:
        for s in (" Bold", " Italic", " Bold Italic"):
            add(name + s, name)
    for s in styles.split():
        add(key_of(base, s), name)
    for k in extra:
        add(k, name)


def faces(text, comma=True):
    """One face per line: "Face Name | styles | extra keys" (last two optional).
    comma adds the comma styles, which producers write for the everyday
    faces of office documents."""
    for line in text.strip().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = [p.strip() for p in line.split("|")]
        name = parts[0]
        styles = parts[1] if len(parts) > 1 else ""
        extra = parts[2].split() if len(parts) > 2 and parts[2] else ()
        face(name, styles, comma=comma, extra=extra)


MACROS = {
    "$R4": "Roman Italic Bold BoldItalic",
    "$G4": "Regular Italic Bold BoldItalic",
    "$P4": "Regular It Bold BoldIt",
    "$O4": "- Oblique Bold BoldOblique",
    "$B4": "Book BookItalic Bold BoldItalic",
    "$L2": "Light LightItalic",
    "$LI": "Light LightIt",
    "$M2": "Medium MediumItalic",
    "$MI": "Medium MediumIt",
    "$S2": "Semibold SemiboldItalic",
    "$SI": "Semibold SemiboldIt",
    "$K2": "Black BlackItalic",
    "$KI": "Black BlackIt",
    "$H2": "Heavy HeavyItalic",
    "$D2": "Demi DemiItalic",
    "$X2": "ExtraBold ExtraBoldItalic",
    "$T2": "Thin ThinItalic",
    "$C2": "Condensed BoldCondensed",
    "$W": "Regular Italic Bold BoldItalic Light Medium SemiBold",
}


def expand(styles):
    return " ".join(MACROS.get(t, t) for t in styles.split())


def ps_table(text):
    """One family per line: "base | family | styles | options"; styles may
    use the macros above ($R4 for the four basic styles with Roman, ...)."""
    for line in text.strip().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = [p.strip() for p in line.split("|")]
        base, family, styles = parts[0], parts[1], expand(parts[2])
        opts = {"reg": (), "bold": (), "bare": False, "alias": ()}
        if len(parts) > 3:
            for opt in parts[3].split():
                if opt == "bare":
                    opts["bare"] = True
                else:
                    k, v = opt.split("=", 1)
                    opts[k] = tuple(v.split(","))
        ps(base, family, styles, **opts)


BT_WORDS = {}


def bt(base, short, styles, blank_only=False):
    """Catalogue names: PostScript "baseBT-Style" and the desktop name
    "short Abbr BT" with and without blanks; with blank_only just the
    desktop name with blanks."""
    for item in styles.split():
        suffix, _, abbr = item.partition(":")
        fam = short + (" " + abbr if abbr else "") + " BT"
        add(fam, fam)
        if not blank_only:
            add(key_of(base + "BT", suffix), fam)
            if not abbr:
                add(fam.replace(" ", ""), fam)


def bt_table(text):
    """One family per line: "base | short | Style:Abbr ...". A base that ends
    in "*" gets only the desktop names with blanks: the others ("ZurichLtBT",
    "ZurichBT-Light") would sort after the table's last row, "ZurichBT"."""
    for line in text.strip().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        base, short, styles = [p.strip() for p in line.split("|")]
        bt(base.rstrip("*"), short, styles, blank_only=base.endswith("*"))


def same(names):
    for n in names.split():
        add(n, n)


def pairs(text):
    """Explicit rows: "key | family" per line."""
    for line in text.strip().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        key, family = line.split("|", 1)
        add(key.strip(), family.strip())


def all_rows():
    ROWS.clear()
    import font_name_lists  # noqa: F401  (fills ROWS through the schemes)
    font_name_lists.build()
    return list(ROWS)
