#!/usr/bin/env bash
# Draws the page's home-screen icons from the game's own craft sprite into webpage/icons/, recompressed
# (the art tool writes plain, uncompressed PNGs). Run after a change to the craft's art:
#   cmake --build --preset release --target art_sheet && webpage/make_icons.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/release/src/content/art_sheet
[ -x "$tool" ] || { echo "make_icons.sh: build the art tool first: cmake --build --preset release --target art_sheet" >&2; exit 1; }
mkdir -p webpage/icons
for size in 192 512; do "$tool" webpage/icons --icon "$size" >/dev/null; done
python3 - webpage/icons/*.png <<'PY'
import struct, sys, zlib
for path in sys.argv[1:]:
    data = open(path, "rb").read()
    chunks, at = [], 8
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.append((kind, data[at + 8:at + 8 + n]))
        at += 12 + n
    pixels = zlib.compress(zlib.decompress(b"".join(c for k, c in chunks if k == b"IDAT")), 9)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = next(c for k, c in chunks if k == b"IHDR")
    open(path, "wb").write(data[:8] + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))
    print(f"{path}: {len(pixels)} bytes of pixels")
PY
