#!/usr/bin/env python3
"""Writes miv.ban, the title screen: 24 rows of exactly 80 code page 437 characters.

The program prints the file's lines one after another without a break, so every line must be
exactly 80 characters wide to fill one row.
Run: python3 data/make_banner.py (--check only compares)
"""

from pathlib import Path
import sys

WIDTH, ROWS = 80, 24

# Five rows of the big title; "#" is one pixel, drawn two blocks wide.
LETTERS = {
    "M": ["#   #", "## ##", "# # #", "#   #", "#   #"],
    "I": ["###", " # ", " # ", " # ", "###"],
    "V": ["#   #", "#   #", "#   #", " # # ", "  #  "],
}


def big(word):
    rows = []
    for r in range(5):
        parts = [LETTERS[c][r].replace("#", "\u2588\u2588").replace(" ", "  ") for c in word]
        rows.append("   ".join(parts))
    return rows


def framed(text):
    """One inner row of the double frame, text centred."""
    return "\u2551" + text.center(WIDTH - 2) + "\u2551"


def main():
    rule = "\u2500" * 46
    inner = [
        "",
        "",
        *big("MIV"),
        "",
        "\u2580" * 40,
        "",
        "U N I T   C O N V E R S I O N   C A L C U L A T O R",
        "",
        "Version 1.4   \u00b7   MOLK scientific calculator 1.1",
        "",
        rule,
        "Length, area, volume, mass, energy, power, speed,",
        "pressure, temperature and more, from exact factors",
        rule,
        "",
        "\u00bb  Press any key to begin  \u00ab",
    ]
    lines = ["\u2554" + "\u2550" * (WIDTH - 2) + "\u2557"]
    lines += [framed(text) for text in inner]
    while len(lines) < ROWS - 1:
        lines.append(framed(""))
    lines.append("\u255a" + "\u2550" * (WIDTH - 2) + "\u255d")
    assert len(lines) == ROWS and all(len(line) == WIDTH for line in lines)
    data = b"".join(line.encode("cp437") + b"\r\n" for line in lines)
    path = Path(__file__).resolve().parent / "miv.ban"
    if sys.argv[1:] == ["--check"]:
        sys.exit(0 if path.read_bytes() == data else "miv.ban is not what make_banner.py writes")
    path.write_bytes(data)


if __name__ == "__main__":
    main()
