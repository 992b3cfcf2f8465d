#!/usr/bin/env python3
"""Makes the demo's pictures and sounds: backgrounds, character figures, icons and a few short
sounds, drawn from simple shapes with the standard library only. Run it again after a change;
it writes into content/art and content/audio."""
import math
import os
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write_png(path, width, height, rows, alpha):
    """rows: one bytearray a row, RGB or RGBA."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Canvas:
    def __init__(self, width, height, alpha=False):
        self.w, self.h, self.alpha = width, height, alpha
        self.n = 4 if alpha else 3
        self.rows = [bytearray(width * self.n) for _ in range(height)]

    def span(self, y, x0, x1, colour):
        if y < 0 or y >= self.h:
            return
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        if x1 <= x0:
            return
        pixel = bytes(colour) + (b"\xff" if self.alpha and len(colour) == 3 else b"")
        self.rows[y][x0 * self.n:x1 * self.n] = pixel * (x1 - x0)

    def gradient(self, top, bottom):
        for y in range(self.h):
            self.span(y, 0, self.w, mix(top, bottom, y / (self.h - 1)))

    def rect(self, x, y, w, h, colour):
        for row in range(int(y), int(y + h)):
            self.span(row, x, x + w, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for row in range(int(cy - ry), int(cy + ry) + 1):
            d = (row - cy) / ry
            if abs(d) <= 1:
                half = rx * math.sqrt(1 - d * d)
                self.span(row, cx - half, cx + half, colour)

    def trapezoid(self, cx, y, h, top_w, bottom_w, colour):
        for row in range(int(y), int(y + h)):
            t = (row - y) / h
            half = (top_w + (bottom_w - top_w) * t) / 2
            self.span(row, cx - half, cx + half, colour)

    def save(self, name):
        write_png(os.path.join(ROOT, name + ".png"), self.w, self.h, self.rows, self.alpha)


def skyline(c, base, colour, seed, tall):
    x = 0
    step = 0
    while x < c.w:
        width = 90 + (seed * 37 + step * 53) % 120
        height = tall * (0.4 + ((seed * 11 + step * 29) % 60) / 100)
        c.rect(x, base - height, width - 8, height + 2000, colour)
        for wy in range(int(base - height + 30), int(base) - 30, 70):
            for wx in range(x + 18, x + width - 30, 44):
                if (wx * 7 + wy * 3 + seed) % 5 < 2:
                    c.rect(wx, wy, 20, 32, (235, 200, 120))
        x += width
        step += 1


def backgrounds():
    w, h = 1080, 1920
    c = Canvas(w, h)
    c.gradient((18, 22, 52), (90, 60, 110))
    c.ellipse(800, 360, 110, 110, (240, 236, 210))
    skyline(c, 1250, (30, 28, 48), 3, 700)
    c.rect(0, 1250, w, 670, (44, 40, 56))
    for y in (1420, 1620):
        c.rect(0, y, w, 22, (120, 110, 120))
    for x in range(40, w, 160):
        c.rect(x, 1400, 90, 14, (80, 70, 60))
        c.rect(x, 1600, 90, 14, (80, 70, 60))
    c.rect(90, 700, 24, 560, (70, 66, 80))
    c.rect(40, 680, 300, 90, (70, 66, 80))
    c.rect(60, 700, 260, 50, (230, 210, 140))
    c.save("art/backgrounds/Station")

    c = Canvas(w, h)
    c.gradient((70, 58, 50), (30, 24, 22))
    c.trapezoid(540, 500, 1420, 360, 1080, (58, 46, 40))
    c.trapezoid(540, 1300, 620, 360, 1080, (96, 80, 66))
    for i in range(5):
        x = 150 + i * 190
        c.rect(x, 560, 120, 260, (200, 170, 110))
        c.rect(x + 8, 568, 104, 244, (240, 214, 150))
    for y in range(1320, 1920, 90):
        c.rect(0, y, w, 6, (70, 58, 48))
    c.save("art/backgrounds/Corridor")

    c = Canvas(w, h)
    c.gradient((230, 140, 90), (80, 50, 100))
    c.ellipse(300, 900, 170, 170, (255, 210, 140))
    skyline(c, 1350, (60, 40, 70), 7, 500)
    c.rect(0, 1350, w, 570, (50, 46, 60))
    c.rect(0, 1330, w, 30, (90, 86, 100))
    for x in range(0, w, 120):
        c.rect(x, 1240, 12, 100, (90, 86, 100))
    c.rect(0, 1240, w, 12, (90, 86, 100))
    c.save("art/backgrounds/Roof")

    c = Canvas(w, h)
    c.gradient((120, 170, 220), (210, 220, 230))
    skyline(c, 1150, (150, 140, 150), 5, 600)
    c.rect(0, 1150, w, 770, (170, 160, 150))
    for y in range(1150, 1920, 80):
        c.rect(0, y, w, 4, (140, 130, 124))
    c.rect(480, 900, 120, 350, (110, 100, 110))
    c.ellipse(540, 880, 90, 60, (110, 100, 110))
    c.save("art/backgrounds/Square")

    c = Canvas(w, h)
    c.gradient((16, 18, 38), (60, 30, 70))
    c.ellipse(540, 640, 300, 300, (44, 36, 80))
    c.ellipse(540, 640, 220, 220, (70, 50, 110))
    skyline(c, 1500, (24, 20, 40), 9, 500)
    c.rect(0, 1500, w, 420, (24, 20, 40))
    c.save("art/ui/MainMenu")


def figure(name, look, body, hair, mood):
    w, h = 520, 1150
    c = Canvas(w, h, alpha=True)
    cx = w // 2
    c.trapezoid(cx, 420, 730, 230, 440, body)
    c.ellipse(cx, 430, 120, 40, body)
    c.rect(cx - 38, 330, 76, 90, (232, 196, 170))
    c.ellipse(cx, 250, 120, 140, (238, 204, 178))
    c.ellipse(cx, 170, 134, 80, hair)
    c.rect(cx - 134, 170, 30, 170, hair)
    c.rect(cx + 104, 170, 30, 170, hair)
    eye = (40, 30, 40)
    c.ellipse(cx - 44, 250, 12, 16 if mood != "Sad" else 8, eye)
    c.ellipse(cx + 44, 250, 12, 16 if mood != "Sad" else 8, eye)
    if mood == "Smile":
        for i in range(-40, 41):
            c.span(int(318 + (1 - (i / 40) ** 2) * 16), cx + i - 3, cx + i + 3, (150, 60, 70))
    elif mood == "Sad":
        for i in range(-34, 35):
            c.span(int(334 - (1 - (i / 34) ** 2) * 12), cx + i - 3, cx + i + 3, (150, 60, 70))
    else:
        c.rect(cx - 30, 322, 60, 6, (150, 60, 70))
    c.save("art/characters/%s/%s" % (name, look))


def icons():
    c = Canvas(64, 64, alpha=True)
    for y in range(64):
        half = 30 - abs(y - 32)
        if half > 0:
            c.span(y, 32 - half, 32 + half, (170, 120, 240))
    c.save("art/icons/0")
    c = Canvas(64, 64, alpha=True)
    c.ellipse(32, 32, 30, 30, (240, 200, 90))
    c.ellipse(32, 32, 24, 24, (255, 245, 220))
    c.rect(30, 14, 5, 20, (60, 50, 40))
    c.rect(30, 30, 16, 5, (60, 50, 40))
    c.save("art/icons/1")


def sound(name, notes, seconds_each=0.09, volume=0.35):
    path = os.path.join(ROOT, "audio", name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rate = 22050
    frames = bytearray()
    for frequency in notes:
        count = int(rate * seconds_each)
        for i in range(count):
            fade = min(1.0, (count - i) / (count * 0.5))
            value = math.sin(2 * math.pi * frequency * i / rate) * volume * fade
            frames += struct.pack("<h", int(value * 32767))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def main():
    backgrounds()
    figure("Miral", "Calm", (70, 90, 150), (60, 40, 30), "Calm")
    figure("Miral", "Sad", (70, 90, 150), (60, 40, 30), "Sad")
    figure("Tovren", "Smile", (110, 60, 60), (30, 30, 36), "Smile")
    figure("Daro", "Smile", (60, 110, 80), (200, 170, 90), "Smile")
    icons()
    sound("Tap", [880])
    sound("Choice", [660, 990])
    sound("Theme", [262, 330, 392, 523, 392, 330] * 4, seconds_each=0.25, volume=0.2)


if __name__ == "__main__":
    main()
