#!/usr/bin/env python3
"""Writes the seed corpora of fuzz/corpus/ from the project's test fixtures
and test frames. Run it again after changing a target's input layout; each
target's part says how its input begins."""
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
FIX = os.path.join(ROOT, "tests", "kvlconv", "fixtures")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def hexb(text):
    return bytes(int(x, 16) for x in text.split())


def xor(text):
    b = hexb(text)
    x = 0
    for v in b:
        x ^= v
    return b + bytes([x])


def fixture(name):
    with open(os.path.join(FIX, name), "rb") as f:
        return f.read()


# Layout files: the converter's expected outputs are complete layouts.
for name in ("erwartet_alle.kvl", "erwartet_ini_sgb.kvl"):
    put("layout", name, fixture(name))
put("layout", "header_only.kvl", b'"### 10.00.1001 ###"\r\n')

# The converter's old files: the fixtures of its tests, one kind per target.
for kind in ("ini", "sgb", "sst", "slk", "snv"):
    name = "KVLWIN.ini" if kind == "ini" else "anlage." + kind
    put("conv_" + kind, name, fixture(name))

# Schedule files: every command of the editor's checks, and a short plan.
lines = ["A, M", "B, 17, B, 5", "C, 12, 3, E", "C, 12, P5, 0", "D, 5, 0", "E, U", "F, K, 12, B, AND",
         "F, M, 3, G", "F, T, <7, 30", "F, V, >5, OR", "F, Z, 4, -5", "G, START", "H, 12, 3", "I2, 1, 6",
         "K, 5, F", "L, 3, U, R", "L, 3, S, ALT, F, 1", "M, 12, O", "N7, A.SFP", "P, HORN.WAV",
         "Q, A, 2, 100", "Q, P, 1, -20", "R, SUB, 5", "S, 7, R", "T, 12, 0, S", "U, SUB", "V, 42",
         "X, 4, F", "Y, 9, S", "Z, 5", "/, T, 1", "/, I, Hallo Welt", "!, ZIEL", "* Kommentar"]
put("kvledit", "commands.sfp", ("\r\n".join(lines) + "\r\n").encode("cp1252"))
put("kvledit", "short.sfp", "M, 12, G  * Weiche grün\r\n  Z, 5\r\nE\r\n".encode("cp1252"))
# The main program's reader: the slot byte (0 = slot 1, 1 = slot 2), then the file.
put("schedule", "commands.sfp", bytes([0]) + ("\r\n".join(lines) + "\r\n").encode("cp1252"))
put("schedule", "short.sfp", bytes([1]) + "M, 12, G  * Weiche grün\r\n  Z, 5\r\nE\r\n".encode("cp1252"))
put("schedule", "faulty_line.sfp", bytes([0]) + b"M, 12, G\r\nQQ, 1, 2\r\nE\r\n")

# XpressNet: the state bytes (type, two flag bytes clear, loco, CV number,
# accessory, last frame byte, command flags), the cut, then station frames.
xn_state = bytes([2, 0, 0, 3, 0, 10, 0, 20, 0, 0])
xn_frames = ["61 01", "61 02", "61 00", "61 80", "61 81", "62 21 05", "62 21 23", "63 21 36 00",
             "42 04 01", "42 0A 4C", "42 01 80", "44 0A 4C 0A 4C", "01 04", "01 06", "01 01"]
alle = b"".join(xor(f) for f in xn_frames)
put("xpressnet", "frames_whole", xn_state + bytes([0]) + alle)
put("xpressnet", "frames_cut", xn_state + bytes([7]) + alle)
# The frame generator of the receiver tests, seeds 4711 and 1, 64 pieces.
gen_state = bytes([2, 0, 0, 3, 0, 10, 0, 20, 0, 0x80])
put("xpressnet", "generated_4711", gen_state + bytes([0, 0, 0x12, 0x67, 63, 5]))
put("xpressnet", "generated_1", gen_state + bytes([0, 0, 0, 1, 63, 0]))
for f in ("61 01", "42 04 01", "62 21 05"):
    put("xpressnet", "frame_" + f.replace(" ", ""), xn_state + bytes([0]) + xor(f))

# DIMAX: the state bytes (panel shows the loco, loco 4, every contact,
# answer came, first answer in, contact 1 untouched), the cut, then frames
# as the central sends them (check byte included).
dx_state = bytes([0x01, 4, 0x05, 0, 0, 0])
dx_frames = ["10 10", "4A 45 02 0D", "20 A2 82", "20 24 01 05", "40 A7 04 82 00 05 64",
             "00 0C 0C 01 02 03 04 05 06 07 08 09 0A 0B 0C", "00 41 01 40", "89 A1 05 01", "A0 00 01 02"]
dx_alle = b"".join(hexb(f) for f in dx_frames)
put("dimax", "frames_whole", dx_state + bytes([0]) + dx_alle)
put("dimax", "frames_cut", dx_state + bytes([5]) + dx_alle)
for f in ("10 10", "4A 45 02 0D", "40 A7 04 82 00 05 64"):
    put("dimax", "frame_" + f.replace(" ", ""), dx_state + bytes([0]) + hexb(f))
# The first answer still awaited: the receiver asks for the system data.
put("dimax", "first_answer", bytes([0x01, 4, 0x25, 0, 0, 0, 0]) + hexb("10 10"))
# The frame generator of the receiver tests, seeds 4711 and 1, 64 pieces.
dx_gen = bytes([0x01, 4, 0x85, 0, 0, 0])
put("dimax", "generated_4711", dx_gen + bytes([0, 0, 0x12, 0x67, 63, 5]))
put("dimax", "generated_1", dx_gen + bytes([0, 0, 0, 1, 63, 0]))

# P50X: the state byte (type 5), the current loco, then records: opcode index,
# operand count and operands, number, answer length and answer, cut.
P50X_OPS = [128, 132, 133, 136, 140, 144, 152, 153, 160, 162, 165, 166, 167, 200, 201, 202, 203, 206, 226, 240]


def p50x(op, operands, nr, answer, cut=0):
    return bytes([P50X_OPS.index(op), len(operands)] + operands + [nr, len(answer)] + answer + [cut])


p50x_state = bytes([1, 10])
put("p50x", "event_poll", p50x_state + p50x(200, [], 0, [0]))
put("p50x", "events_cut", p50x_state + p50x(200, [], 0, [0x81, 4, 0], 5) + p50x(203, [], 0, [3, 0x10, 0x20, 0], 3))
put("p50x", "loco_status", p50x_state + p50x(132, [5, 0], 5, [0, 20, 0x80, 0]))
put("p50x", "sensor", p50x_state + p50x(152, [1], 1, [0, 0x12, 0x34]))
put("p50x", "turnout", p50x_state + p50x(144, [12, 0x80], 0, [0]))
put("p50x", "version", p50x_state + p50x(160, [], 0, [2, 1, 3, 2, 0, 0, 1, 0, 1, 0, 1, 0, 6, 1, 2, 3, 4, 5, 6, 0], 7))
# A surplus after the answer once raised the receive event for ever.
put("p50x", "surplus_after_answer", p50x_state + p50x(200, [], 0, [0, 9, 9, 9, 9, 9, 9, 9], 3))

# 6050: the state byte (type, station answering, 31 modules or fewer), the
# cut, then a feedback reply: two bytes per module.
put("m6050", "reply_31_modules", bytes([0, 0]) + bytes(range(62)))
put("m6050", "reply_cut", bytes([0, 9]) + bytes([0x80, 0x01] * 31))
put("m6050", "reply_2_modules", bytes([0x20, 0]) + bytes([0xFF, 0x00, 0x12, 0x34]))
put("m6050", "intellibox_surplus", bytes([2, 0]) + bytes(range(70)))
put("m6050", "short_reply", bytes([1, 0]) + bytes([1, 2, 3]))
