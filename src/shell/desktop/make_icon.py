#!/usr/bin/env python3
"""Draws the Kestrum program icon, 32 x 32 in the 16 standard colours, as kestrum.xpm.

The picture: a white tile with a dark frame, a row of response marks at irregular
intervals along the bottom (the data the program reads), and a bold blue K above.
Run it from this folder to write kestrum.xpm again.
"""

SIZE = 32
PALETTE = {  # the 16 colours, one character each
    " ": "None", ".": "#000000", "r": "#800000", "g": "#008000", "y": "#808000",
    "b": "#000080", "m": "#800080", "c": "#008080", "l": "#C0C0C0", "d": "#808080",
    "R": "#FF0000", "G": "#00FF00", "Y": "#FFFF00", "B": "#0000FF", "M": "#FF00FF",
    "w": "#FFFFFF",
}


def draw():
    grid = [[" "] * SIZE for _ in range(SIZE)]
    for y in range(1, SIZE - 1):
        for x in range(1, SIZE - 1):
            grid[y][x] = "w"
    for i in range(1, SIZE - 1):
        grid[1][i] = grid[SIZE - 2][i] = grid[i][1] = grid[i][SIZE - 2] = "."
    for i in range(2, SIZE - 1):  # shadow
        grid[SIZE - 1][i] = grid[i][SIZE - 1] = "d"
    # The K: a stem and two arms, three pixels thick.
    for y in range(5, 21):
        for x in range(7, 11):
            grid[y][x] = "B"
    for step in range(8):
        for t in range(3):
            grid[12 - step][11 + step + t] = "B"
            grid[13 + step][11 + step + t] = "B"
    # The time line with its marks at irregular intervals.
    for x in range(4, 28):
        grid[26][x] = "d"
    for x in (5, 8, 9, 14, 17, 18, 19, 24, 26):
        grid[23][x] = grid[24][x] = grid[25][x] = "R"
    return grid


def main():
    grid = draw()
    lines = [f"{SIZE} {SIZE} {len(PALETTE)} 1"]
    lines += [f"{key} c {value}" for key, value in PALETTE.items()]
    lines += ["".join(row) for row in grid]
    body = ",\n".join(f'"{line}"' for line in lines)
    with open("kestrum.xpm", "w", encoding="ascii") as out:
        out.write("/* XPM */\n/* The Kestrum program icon, made by make_icon.py. */\n")
        out.write(f"static const char* const kestrum_xpm[] = {{\n{body}}};\n")


if __name__ == "__main__":
    main()
