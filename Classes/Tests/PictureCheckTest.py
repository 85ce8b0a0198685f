# The picture check on a 4 x 2 picture, left half black, right half white: checks that hold print
# nothing, and checks that fail or cannot be read (a place off the picture, a colour short of a
# channel, a word for a number, a picture short of its rows) each print their line, so that no
# malformed check passes unsaid.
#
#   PictureCheckTest.py <PictureCheck.py>
import os, struct, subprocess, sys, tempfile, zlib

def png(path, rows, height=None):
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]) // 3, height or len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))

cases = [
    ("0 0 left 0 0 0", True),
    ("0 0 4 2 holds 255 255 255  0 0 2 2 dark  2 0 4 2 light  2 0 4 2 clear", True),
    ("1 0 4 2 clear", False),
    ("0 0 4 2 holds 255 255 255  0 0 2 2 dark  2 0 4 2 light  2 0 4 2 plain 255 255 255", True),
    ("1 0 4 2 plain 255 255 255", False),
    ("3 1 right 0 0 0", False),
    ("0 0 2 2 light", False),
    ("-1 0 left 0 0 0", False),
    ("0 0 4 9 holds 255 255 255", False),
    ("0 0 4 2 holds 255 255", False),
    ("0 zero left 0 0 0", False),
    ("0 0 4", False),
]
with tempfile.TemporaryDirectory() as folder:
    picture = os.path.join(folder, "p.png")
    png(picture, [[0, 0, 0] * 2 + [255, 255, 255] * 2] * 2)
    failed = 0
    # A header that claims a row more than the picture holds.
    short = os.path.join(folder, "short.png")
    png(short, [[0, 0, 0] * 4] * 2, height=3)
    said = subprocess.run([sys.executable, sys.argv[1], short, *"0 0 left 0 0 0".split()], capture_output=True, text=True)
    if said.stderr or not said.stdout.startswith("the picture cannot be read"):
        print(f"a picture short of a row should not be read: said {said.stdout!r} {said.stderr!r}")
        failed += 1
    for check, holds in cases:
        said = subprocess.run([sys.executable, sys.argv[1], picture, *check.split()], capture_output=True, text=True)
        if said.stderr or (said.stdout == "") != holds:
            print(f"'{check}' {'should hold' if holds else 'should fail'}: said {said.stdout!r} {said.stderr!r}")
            failed += 1
print("all passed" if failed == 0 else f"{failed} failed")
sys.exit(1 if failed else 0)
