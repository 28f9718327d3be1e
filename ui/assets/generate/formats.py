# SPDX-License-Identifier: GPL-3.0-or-later
"""Writers for the three file formats the trainer embeds: 24-bit BMP pictures,
an 8-bit two-image ICO and RIFF/WAVE clips (PCM and Microsoft ADPCM).

Everything here is byte-exact on purpose: the window templates store these
files whole, so their sizes are part of the program's data layout.
"""
import struct


def bmp24(width, height, rgb):
    """A bottom-up 24-bit BMP with a 40-byte information header.

    rgb holds width*height*3 bytes, top row first, in R, G, B order. Rows are
    padded to four bytes, and two zero bytes follow the pixels: the window
    templates store the pictures with that length. bfSize states the real
    file length."""
    assert len(rgb) == width * height * 3
    stride = (width * 3 + 3) & ~3
    pad = bytes(stride - width * 3)
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray(rgb[y * width * 3:(y + 1) * width * 3])
        row[0::3], row[2::3] = row[2::3], row[0::3]  # RGB -> BGR
        rows.append(bytes(row) + pad)
    pixels = b"".join(rows)
    size = 54 + len(pixels) + 2
    header = struct.pack("<2sIHHI", b"BM", size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels + b"\0\0"


def ico8(images):
    """An icon file of 8-bit (256-colour) BMP images.

    images is a list of (width, height, palette, indices, opaque): palette is a
    list of at most 256 (r, g, b), indices width*height palette indices top row
    first, opaque width*height booleans (False is a transparent pixel)."""
    blobs = []
    for width, height, palette, indices, opaque in images:
        xor_stride = (width + 3) & ~3
        and_stride = ((width + 31) // 32) * 4
        pal = bytearray()
        for r, g, b in list(palette) + [(0, 0, 0)] * (256 - len(palette)):
            pal += bytes((b, g, r, 0))
        xor = bytearray()
        mask = bytearray()
        for y in range(height - 1, -1, -1):
            row = bytes(indices[y * width:(y + 1) * width])
            xor += row + bytes(xor_stride - width)
            bits = bytearray(and_stride)
            for x in range(width):
                if not opaque[y * width + x]:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 8, 0,
                           len(xor) + len(mask), 0, 0, 256, 0)
        blobs.append(info + bytes(pal) + bytes(xor) + bytes(mask))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for (width, height, *_), blob in zip(images, blobs):
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 8, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def chunk(tag, payload):
    assert len(tag) == 4
    body = struct.pack("<4sI", tag, len(payload)) + payload
    return body + (b"\0" if len(payload) % 2 else b"")


def info_list(total, fields):
    """A LIST/INFO chunk of exactly `total` bytes. The last field's text is
    padded with NULs to reach the size; total must be even."""
    assert total % 2 == 0
    head = 8 + 4
    subs = b"".join(chunk(tag, text.encode("ascii") + b"\0") for tag, text in fields[:-1])
    last_tag, last_text = fields[-1]
    room = total - head - len(subs) - 8
    text = last_text.encode("ascii") + b"\0"
    assert room >= len(text) and room % 2 == 0, (total, room)
    subs += chunk(last_tag, text + bytes(room - len(text)))
    out = chunk(b"LIST", b"INFO" + subs)
    assert len(out) == total
    return out


def pcm16(samples, rate, channels, total=None, info=None):
    """A PCM clip; samples are interleaved signed 16-bit integers.
    With total set, a LIST/INFO chunk after the data fills the file to it."""
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * 2, channels * 2, 16)
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"data", data)
    if total is not None and total != 8 + len(body):
        body += info_list(total - 8 - len(body), info)
    return b"RIFF" + struct.pack("<I", len(body)) + body


# The seven predictor coefficient pairs every Microsoft ADPCM file carries.
ADPCM_COEFS = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]
ADPCM_ADAPT = [230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230]


def _clamp16(v):
    return -32768 if v < -32768 else 32767 if v > 32767 else v


def _adpcm_channel(samples, predictor, delta):
    """Encodes one channel's samples (after the two header samples) and
    returns (nibbles, squared error)."""
    c1, c2 = ADPCM_COEFS[predictor]
    s1, s2 = samples[1], samples[0]
    nibbles, err = [], 0
    for s in samples[2:]:
        pred = (s1 * c1 + s2 * c2) >> 8
        code = int(round((s - pred) / delta))
        code = max(-8, min(7, code))
        out = _clamp16(pred + code * delta)
        err += (out - s) ** 2
        nib = code & 0x0F
        nibbles.append(nib)
        delta = max(16, (ADPCM_ADAPT[nib] * delta) >> 8)
        s2, s1 = s1, out
    return nibbles, err


def adpcm_block(channels_samples, block_align):
    """One Microsoft ADPCM block for the given channels (each a list of
    samples_per_block samples). Each channel gets the predictor that fits it best."""
    ch = len(channels_samples)
    best = []
    for samples in channels_samples:
        first = abs(samples[2] - samples[1]) if len(samples) > 2 else 0
        start_delta = max(16, first // 2)
        choice = min(((p,) + _adpcm_channel(samples, p, start_delta) + (start_delta,) for p in range(7)),
                     key=lambda t: t[2])
        best.append(choice)
    head = bytes(p for p, _, _, _ in best)
    head += b"".join(struct.pack("<h", d) for _, _, _, d in best)
    head += b"".join(struct.pack("<h", s[1]) for s in channels_samples)
    head += b"".join(struct.pack("<h", s[0]) for s in channels_samples)
    nibbles = []
    for i in range(len(best[0][1])):
        for c in range(ch):
            nibbles.append(best[c][1][i])
    data = bytearray()
    for i in range(0, len(nibbles), 2):
        data.append((nibbles[i] << 4) | nibbles[i + 1])
    block = head + bytes(data)
    assert len(block) == block_align, len(block)
    return block


def adpcm_wave(channels_samples, rate, block_align, total, info):
    """A single-block Microsoft ADPCM clip with a fact chunk, filled to
    `total` bytes with a LIST/INFO chunk after the data."""
    ch = len(channels_samples)
    per_block = (block_align - 7 * ch) * 8 // (4 * ch) + 2
    assert all(len(s) == per_block for s in channels_samples)
    fmt = struct.pack("<HHIIHHH", 2, ch, rate, rate * block_align // per_block, block_align, 4, 32)
    fmt += struct.pack("<HH", per_block, len(ADPCM_COEFS))
    fmt += b"".join(struct.pack("<hh", a, b) for a, b in ADPCM_COEFS)
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"fact", struct.pack("<I", per_block))
    body += chunk(b"data", adpcm_block(channels_samples, block_align))
    body += info_list(total - 8 - len(body), info)
    return b"RIFF" + struct.pack("<I", len(body)) + body
