#!/usr/bin/env python3
"""The painted icons are what the icon theme expects: a PNG of each size, RGBA, the rounded
tile opaque at its middle and clear at its corners (a picture painted at the wrong size or
left blank fails).  usage: check_icons.py PATH SIZE...
PATH names each icon with {size} in place of its size: icons/{size}x{size}/app.png"""
import pathlib
import struct
import sys
import zlib

def rgba_rows(data):
    """The rows of an 8-bit RGBA, non-interlaced PNG, as bytes objects of 4 x width."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError(f"expected 8-bit RGBA without interlace, found depth {depth} colour type {colour}")
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def main():
    pattern, sizes, failures = sys.argv[1], [int(s) for s in sys.argv[2:]], []
    for size in sizes:
        path = pathlib.Path(pattern.replace("{size}", str(size)))
        try:
            width, height, rows = rgba_rows(path.read_bytes())
        except (OSError, ValueError, TypeError, zlib.error) as e:
            failures.append(f"{path}: {e}")
            continue
        if (width, height) != (size, size):
            failures.append(f"{path}: {width}x{height}, expected {size}x{size}")
            continue
        alpha = lambda x, y: rows[y][x * 4 + 3]
        if alpha(size // 2, size // 2) != 255:
            failures.append(f"{path}: the middle is not opaque")
        if any(alpha(x, y) != 0 for x in (0, size - 1) for y in (0, size - 1)):
            failures.append(f"{path}: a corner is not clear")
    for f in failures:
        print(f)
    return 1 if failures or not sizes else 0


if __name__ == "__main__":
    sys.exit(main())
