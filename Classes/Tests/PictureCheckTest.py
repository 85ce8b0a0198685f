# The picture check on a 4 x 2 picture, left half black, right half white: checks that hold print
# nothing, and checks that fail or cannot be read (a place off the picture, a colour short of a
# channel, a word for a number, a picture short of its rows) each print their line, so that no
# malformed check passes unsaid. Pictures of random pixels whose rows take each of the format's five
# filters, with and without alpha, read back exactly.
#
#   PictureCheckTest.py <PictureCheck.py>
import importlib.util, os, random, struct, subprocess, sys, tempfile, zlib

def paeth(left, up, corner):
    guess = left + up - corner
    return min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))[2]

# A row filtered as the format defines it, against the unfiltered row above.
def filtered(kind, row, above, channels):
    out = bytearray([kind])
    for i, value in enumerate(row):
        left = row[i - channels] if i >= channels else 0
        corner = above[i - channels] if i >= channels else 0
        guess = (0, left, above[i], (left + above[i]) // 2, paeth(left, above[i], corner))[kind]
        out.append((value - guess) & 255)
    return bytes(out)

def png(path, rows, channels=3, filters=None, height=None):
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    above, raw = bytes(len(rows[0])), b""
    for y, row in enumerate(rows):
        raw += filtered(filters[y] if filters else 0, bytes(row), above, channels)
        above = bytes(row)
    header = struct.pack(">IIBBBBB", len(rows[0]) // channels, height or len(rows), 8, {3: 2, 4: 6}[channels], 0, 0, 0)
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
    spec = importlib.util.spec_from_file_location("PictureCheck", sys.argv[1])
    reader = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(reader)
    generator = random.Random(7)
    for channels in (3, 4):
        # Every filter after every other, and rows of a width whose running sums span no power of two.
        filters = [kind for kind in range(5) for _ in range(5)] + [0, 4, 1, 3, 2, 1]
        rows = [bytes(generator.randrange(256) for _ in range(13 * channels)) for _ in filters]
        noisy = os.path.join(folder, f"filters{channels}.png")
        png(noisy, rows, channels, filters)
        read, read_channels = reader.rows(noisy)
        if read_channels != channels or [bytes(row) for row in read] != rows:
            wrong = [y for y, row in enumerate(read) if bytes(row) != rows[y]]
            print(f"the {channels}-channel picture reads back wrong in rows {wrong} (filters {[filters[y] for y in wrong]})")
            failed += 1
    for check, holds in cases:
        said = subprocess.run([sys.executable, sys.argv[1], picture, *check.split()], capture_output=True, text=True)
        if said.stderr or (said.stdout == "") != holds:
            print(f"'{check}' {'should hold' if holds else 'should fail'}: said {said.stdout!r} {said.stderr!r}")
            failed += 1
print("all passed" if failed == 0 else f"{failed} failed")
sys.exit(1 if failed else 0)
