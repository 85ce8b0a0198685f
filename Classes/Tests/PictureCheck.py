# Checks pixels of a PNG picture a test run wrote, from its top left; prints one line for each check
# that fails, nothing when all hold.
#
#   PictureCheck.py <picture> <check>...
#
# A check is one of:
#   x y what r g b            the pixel is within 10 of the colour in each channel
#   x0 y0 x1 y1 dark          the box holds a dark text's pixel (channels adding up under 150)
#   x0 y0 x1 y1 light         the box holds a light text's pixel (every channel over 220)
#   x0 y0 x1 y1 clear         the box holds no dark text's pixel: nothing written over it
#   x0 y0 x1 y1 holds r g b   the box holds a pixel within 10 of the colour
#   x0 y0 x1 y1 plain r g b   every pixel of the box is within 10 of the colour: nothing drawn over it
import struct, sys, zlib

def add(line, other):
    # Byte by byte modulo 256, over the whole row at once: the low seven bits of each byte add
    # without reaching the next byte, and the top bit is their carry's sum with both top bits.
    low = int.from_bytes(b"\x7f" * len(line), "little")
    x, y = int.from_bytes(line, "little"), int.from_bytes(other, "little")
    return (((x & low) + (y & low)) ^ ((x ^ y) & ~low)).to_bytes(len(line), "little")

def unfilter(kind, line, previous, channels):
    # A row's filters, each undone as the format defines it. Most rows of the program's pictures
    # are "up" rows, which add whole, and the running sum of "sub" rows takes a few whole-row adds,
    # doubling its reach each time; the averaging and Paeth filters go byte by byte.
    if kind == 1:
        reach = channels
        while reach < len(line):
            line = add(line, bytes(reach) + line[:-reach])
            reach *= 2
        return line
    if kind == 2:
        return add(line, previous)
    if kind == 3:
        line = bytearray(line)
        for i in range(len(line)):
            left = line[i - channels] if i >= channels else 0
            line[i] = (line[i] + (left + previous[i]) // 2) & 255
        return bytes(line)
    if kind == 4:
        line = bytearray(line)
        for i in range(min(channels, len(line))):
            line[i] = (line[i] + previous[i]) & 255
        for i in range(channels, len(line)):
            left, up, corner = line[i - channels], previous[i], previous[i - channels]
            far_left, far_up, far_corner = abs(up - corner), abs(left - corner), abs(left + up - 2 * corner)
            if far_left <= far_up and far_left <= far_corner:
                line[i] = (line[i] + left) & 255
            elif far_up <= far_corner:
                line[i] = (line[i] + up) & 255
            else:
                line[i] = (line[i] + corner) & 255
        return bytes(line)
    return line

def rows(path):
    data = open(path, "rb").read()
    at, packed = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            packed += body
    channels = {2: 3, 6: 4}[colour]
    raw, stride, previous, out = zlib.decompress(packed), width * channels, bytes(width * channels), []
    if len(raw) != height * (stride + 1):
        raise ValueError(f"its rows hold {len(raw)} bytes, not the {height * (stride + 1)} of {width} x {height} pixels")
    for y in range(height):
        kind, line = raw[y * (stride + 1)], raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        previous = unfilter(kind, line, previous, channels)
        out.append(previous)
    return out, channels

def pixel(x, y):
    # Python would take a negative index from the far side: a place off the picture is an error.
    if not (0 <= y < len(picture) and 0 <= x < len(picture[0]) // channels):
        raise IndexError(f"({x}, {y}) lies outside the picture")
    return tuple(picture[y][x * channels:x * channels + 3])
near = lambda colour, expected: all(abs(a - b) <= 10 for a, b in zip(colour, expected))
def box(x0, y0, x1, y1):
    # Its far corner is inside it too.
    pixel(x0, y0), pixel(x1 - 1, y1 - 1)
    return (pixel(x, y) for y in range(y0, y1, 2) for x in range(x0, x1, 2))

def check(args):
    while args:
        if args[4] in ("dark", "light", "holds", "clear", "plain"):
            x0, y0, x1, y1 = map(int, args[:4])
            if args[4] in ("holds", "plain"):
                expected = tuple(map(int, args[5:8]))
                if len(expected) != 3:
                    raise ValueError("a colour takes three channels")
                if args[4] == "holds" and not any(near(p, expected) for p in box(x0, y0, x1, y1)):
                    print(f"no {expected} from ({x0}, {y0}) to ({x1}, {y1})")
                if args[4] == "plain" and not all(near(p, expected) for p in box(x0, y0, x1, y1)):
                    print(f"not all {expected} from ({x0}, {y0}) to ({x1}, {y1})")
                args = args[8:]
                continue
            dark = lambda p: sum(p) < 150
            if args[4] == "clear":
                if any(dark(p) for p in box(x0, y0, x1, y1)):
                    print(f"dark text from ({x0}, {y0}) to ({x1}, {y1})")
                args = args[5:]
                continue
            text = dark if args[4] == "dark" else (lambda p: min(p) > 220)
            if not any(text(p) for p in box(x0, y0, x1, y1)):
                print(f"no {args[4]} text from ({x0}, {y0}) to ({x1}, {y1})")
            args = args[5:]
            continue
        x, y, what, expected = int(args[0]), int(args[1]), args[2], tuple(map(int, args[3:6]))
        if len(expected) != 3:
            raise ValueError("a colour takes three channels")
        if not near(pixel(x, y), expected):
            print(f"{what} at ({x}, {y}) is {pixel(x, y)}, not {expected}")
        args = args[6:]

# A picture or a check that cannot be read fails as a check that does not hold would, never passes
# unsaid.
if __name__ == "__main__":
    try:
        picture, channels = rows(sys.argv[1])
    except (OSError, KeyError, UnboundLocalError, ValueError, struct.error, zlib.error) as error:
        print(f"the picture cannot be read: {error}")
        sys.exit()
    try:
        check(sys.argv[2:])
    except (IndexError, ValueError) as error:
        print(f"the checks cannot be read: {error}")
