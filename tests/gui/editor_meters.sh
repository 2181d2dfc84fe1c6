#!/usr/bin/env bash
# The built bundle's level readout while audio plays, through corvel-host, on the X display
# in DISPLAY:
#   editor_meters.sh HOST BUNDLE
# The host plays noise through the plug-in in real time while its window is open and
# captures the window twice, 1.5 s apart: the readout's pixels must differ between the two
# (its numbers move), and the plug-in must have been fed audio all the while.
# HOME is a fresh temporary folder, so that the Default preset the plug-in writes stays there.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../host_common.sh"
host_session meters "$1" "$2"
need_display

run_host "$work/out" --set-state-entry tl_k860_plotter_btn=1 \
    --editor-play --editor-play-swing 12 --level -6 --editor-size 744x1378 --editor-wait 1500 \
    --editor-screenshot "$work/first.png" --editor-screenshot "$work/second.png"

blocks=$(sed -n 's/^editor stopped blocks=\([0-9]*\).*/\1/p' "$work/out")
# Three waits of 1.5 s at 512 samples and 48 kHz are about 420 blocks.
(( ${blocks:-0} >= 200 )) || { cat "$work/out" >&2; echo "FAIL: only ${blocks:-no} blocks were played while the window was open" >&2; exit 1; }

# The readout's rectangle at 744 x 1378 is its design rectangle (82, 720, 170, 48).
python3 - "$work/first.png" "$work/second.png" <<'EOF'
import struct, sys, zlib

def pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format"
    bpp = 3 if colour == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows

def region(image, x, y, w, h):
    _, _, bpp, rows = image
    return [bytes(rows[j][x * bpp:(x + w) * bpp]) for j in range(y, y + h)]

first, second = pixels(sys.argv[1]), pixels(sys.argv[2])
if first[:2] != (744, 1378) or second[:2] != (744, 1378):
    sys.exit("FAIL: the captures are %dx%d and %dx%d, not 744x1378" % (first[0], first[1], second[0], second[1]))
changed = sum(a != b for a, b in zip(region(first, 82, 720, 170, 48), region(second, 82, 720, 170, 48)))
if changed == 0:
    sys.exit("FAIL: the level readout shows the same picture in both captures")
print("level readout: %d of 48 rows changed between the captures" % changed)
EOF

echo "PASS: level readout moves while audio plays"
