#!/usr/bin/env python3
"""Screenshots of the X server for the end-to-end tests, and pixel checks on them.

  screen.py shot OUT.png                 grab the root window and keep it as a PNG
  screen.py stats IN.png X0 Y0 X1 Y1     print facts of a box (half-open, top-left origin)

Plain Python only: the screen is read through libX11 with ctypes, the PNG written with zlib.
"""
import ctypes
import ctypes.util
import struct
import sys
import zlib


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class Display:
    """The X display of $DISPLAY, read straight through libX11: a box costs milliseconds,
    where a whole xwd dump costs a tenth of a second or more."""

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self.x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the X display")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.width = self.x11.XDisplayWidth(self.display, 0)
        self.height = self.x11.XDisplayHeight(self.display, 0)
        self.shared = _SharedImages(self)

    def grab(self, x0=0, y0=0, x1=None, y1=None):
        """RGB rows of the box [x0, x1) x [y0, y1) of the root window (whole screen by default)."""
        x1 = self.width if x1 is None else x1
        y1 = self.height if y1 is None else y1
        width, height = x1 - x0, y1 - y0
        image = self.shared.get(x0, y0, width, height) if self.shared.usable else None
        if image:
            data = self._pixels(image.contents, height)
        else:
            image = self.x11.XGetImage(self.display, self.root, x0, y0, width, height,
                                       0xFFFFFFFF, 2)  # all planes, ZPixmap
            if not image:
                raise RuntimeError("XGetImage failed")
            try:
                data = self._pixels(image.contents, height)
            finally:
                self.x11.XDestroyImage(image)
        return self._rows(data, width, height)

    @staticmethod
    def _pixels(img, height):
        if img.byte_order != 0 or img.bits_per_pixel not in (24, 32):
            raise SystemExit("unexpected pixel layout on the X display")
        line = img.bytes_per_line
        return img.bits_per_pixel // 8, line, ctypes.string_at(img.data, line * height)

    @staticmethod
    def _rows(data, width, height):
        step, line, data = data
        rows = []
        for y in range(height):
            row = data[y * line:y * line + width * step]
            # Little-endian pixels: blue, green, red (, pad).
            rgb = bytearray(width * 3)
            rgb[0::3] = row[2::step]
            rgb[1::3] = row[1::step]
            rgb[2::3] = row[0::step]
            rows.append(bytes(rgb))
        return rows


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class _ShmSegmentInfo(ctypes.Structure):
    _fields_ = [("shmseg", ctypes.c_ulong), ("shmid", ctypes.c_int),
                ("shmaddr", ctypes.c_void_p), ("readOnly", ctypes.c_int)]


class _SharedImages:
    """Boxes read through the X server's shared memory extension where it has one: the
    server writes the pixels straight into our memory in one request. A whole screen over the
    socket takes many hand-overs between the server and us, each a wait on a busy machine,
    and stalls for most of a second there."""

    def __init__(self, display):
        self.display = display
        self.images = {}
        self.segments = []
        self.usable = False
        try:
            self.xext = ctypes.CDLL(ctypes.util.find_library("Xext") or "libXext.so.6")
            self.libc = ctypes.CDLL(None, use_errno=True)
        except OSError:
            return
        x11, xext = display.x11, self.xext
        xext.XShmQueryExtension.argtypes = [ctypes.c_void_p]
        xext.XShmCreateImage.restype = ctypes.POINTER(_XImage)
        xext.XShmCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint,
                                         ctypes.c_int, ctypes.c_char_p,
                                         ctypes.POINTER(_ShmSegmentInfo), ctypes.c_uint,
                                         ctypes.c_uint]
        xext.XShmAttach.argtypes = [ctypes.c_void_p, ctypes.POINTER(_ShmSegmentInfo)]
        xext.XShmGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XImage),
                                      ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        x11.XDefaultVisual.restype = ctypes.c_void_p
        x11.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDefaultDepth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.libc.shmget.argtypes = [ctypes.c_int, ctypes.c_size_t, ctypes.c_int]
        self.libc.shmat.restype = ctypes.c_void_p
        self.libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        self.libc.shmctl.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_void_p]
        self.usable = bool(xext.XShmQueryExtension(display.display))

    def get(self, x0, y0, width, height):
        """The box in a shared image of its size, or None when the server cannot fill it."""
        image = self.images.get((width, height))
        if image is None:
            image = self.images[(width, height)] = self._create(width, height)
        if not image:
            return None
        ok = self.xext.XShmGetImage(self.display.display, self.display.root, image, x0, y0,
                                    0xFFFFFFFF)
        return image if ok else None

    def _create(self, width, height):
        x11, d = self.display.x11, self.display.display
        info = _ShmSegmentInfo()
        image = self.xext.XShmCreateImage(d, x11.XDefaultVisual(d, 0), x11.XDefaultDepth(d, 0),
                                          2, None, ctypes.byref(info), width, height)
        if not image:
            return None
        size = image.contents.bytes_per_line * height
        info.shmid = self.libc.shmget(0, size, 0o1000 | 0o600)  # IPC_PRIVATE, IPC_CREAT
        if info.shmid < 0:
            return None
        address = self.libc.shmat(info.shmid, None, 0)
        if address in (None, ctypes.c_void_p(-1).value):
            self.libc.shmctl(info.shmid, 0, None)  # IPC_RMID
            return None
        info.shmaddr = address
        info.readOnly = 0
        image.contents.data = ctypes.cast(address, ctypes.POINTER(ctypes.c_ubyte))
        # A server that cannot reach our memory answers with an error, which would end the
        # process through Xlib's default handler: note it and read over the socket instead.
        refused = []
        handler = _ERROR_HANDLER(lambda display, event: refused.append(True) or 0)
        previous = x11.XSetErrorHandler(ctypes.cast(handler, ctypes.c_void_p))
        attached = self.xext.XShmAttach(d, ctypes.byref(info))
        x11.XSync(d, 0)
        x11.XSetErrorHandler(previous)
        # Gone with the last detach: at the latest when this process ends.
        self.libc.shmctl(info.shmid, 0, None)
        if not attached or refused:
            self.usable = False
            return None
        self.segments.append(info)
        return image


def grab():
    display = Display()
    return display.width, display.height, display.grab()


def write_png(path, width, height, rows):
    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        payload = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", payload[:8])
            if payload[8:10] != b"\x08\x02":
                raise SystemExit("only 8-bit RGB PNG files are read")
        elif kind == b"IDAT":
            idat += payload
        pos += 12 + size
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride if kind else 0):
            left = line[i - 3] if i >= 3 else 0
            up = previous[i]
            corner = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def stats(rows, x0, y0, x1, y1):
    """Mean colour, share of distinct coarse colours, and shares of a few hues in a box."""
    count = 0
    total = [0, 0, 0]
    coarse = set()
    red = blue = bright = dark = 0
    for y in range(y0, y1):
        row = rows[y]
        for x in range(x0, x1):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            count += 1
            total[0] += r
            total[1] += g
            total[2] += b
            coarse.add((r >> 4, g >> 4, b >> 4))
            if r > 150 and g < 80 and b < 80:
                red += 1
            if b > r + 20 and b > g - 10:
                blue += 1
            if r + g + b > 600:
                bright += 1
            if r + g + b < 30:
                dark += 1
    count = max(count, 1)
    return {
        "mean": [round(t / count, 1) for t in total],
        "colours": len(coarse),
        "red": round(red / count, 5),
        "blue": round(blue / count, 5),
        "bright": round(bright / count, 5),
        "dark": round(dark / count, 5),
    }


def main(argv):
    if len(argv) >= 2 and argv[0] == "shot":
        width, height, rows = grab()
        write_png(argv[1], width, height, rows)
        print(f"{width} {height}")
        return 0
    if len(argv) == 6 and argv[0] == "stats":
        _, _, rows = read_png(argv[1])
        x0, y0, x1, y1 = map(int, argv[2:])
        s = stats(rows, x0, y0, x1, y1)
        print(" ".join(f"{k}={v if not isinstance(v, list) else ','.join(map(str, v))}"
                       for k, v in s.items()))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
