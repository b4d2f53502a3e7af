#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_server_game: turns played in the target's scene (the object ids are
the ones fuzz_server_game.cpp gives its scene), in the target's input form."""
import struct
import sys
from pathlib import Path

LINE, RECORD, BUILT, FETCH, END_TURN, NEXT_TURN, KILL, WIN = range(8)


def op(kind, slot, payload=b""):
    return bytes([kind, slot + 1]) + payload


def line(slot, text):
    data = text.encode("cp1252")
    return op(LINE, slot, bytes([len(data)]) + data)


def unit(slot, uid, utype, owner, x, y, moves, strength=8, level=0, carrier=0, flags=0):
    fields = struct.pack("<HBBBBBBBHB", uid, utype, owner, x, y, strength, moves, level, carrier, flags)
    return op(BUILT, slot, bytes([2]) + fields)


def mine(slot, mid, mtype, owner, x, y, amount=4, flags=0):
    return op(BUILT, slot, bytes([1]) + struct.pack("<HBBBBBBB", mid, mtype, owner, x, y, 8, amount, flags))


def kill(slot, name):
    data = name.encode("cp1252")
    return op(KILL, slot, bytes([len(data)]) + data)


SEEDS = {
    "economy": [op(FETCH, 0), line(0, "UNIVERSITY 4,17,0,18,-1,-1"), op(FETCH, 1)],
    "purchases": [line(0, "BUYUNIT 18,11,3,3"), line(0, "BUYBANK 4"), line(0, "BUYFORT 4"),
                  line(0, "BUYFARM 0,2,7,125"), line(0, "BUYUNIV 4,1,0"), line(0, "BUYRADAR"),
                  line(0, "SELLUNIT 2"), line(1, "BUYUNIT 18,11,12,12")],
    "moves": [unit(0, 2, 11, 0, 5, 3, 12), line(0, "UNDOMOVE 2,4,3,14,0"), unit(0, 7, 15, 0, 3, 2, 17),
              unit(0, 8, 11, 0, 3, 2, 14, carrier=7), unit(0, 2, 11, 0, 4, 5, 10)],
    "conquest": [line(0, "INVADE 12,8"), unit(0, 14, 11, 0, 9, 9, 14), line(0, "ATTACK 17,8,11,8"),
                 unit(0, 17, 23, 0, 10, 10, 10), mine(0, 13, 8, 0, 13, 9)],
    "diplomacy": [line(0, "OFFERPEACE 1,50"), line(1, "ACCEPTPEACE 0"), line(0, "ACKPEACE 1"),
                  line(0, "DECLAREWAR 1"), line(0, "UPDSTAT Anna,33,50,0,0"), line(2, "DECLAREWAR 0")],
    "founding": [unit(0, 3, 13, 0, 8, 3, 14), line(0, "ESTABLISHMINE 18,8,3"), unit(0, 18, 3, 0, 5, 13, 10),
                 line(0, "ESTABLISHCITY 19,6,6,110,50,Kieselau")],
    "turns": [op(END_TURN, 0), op(END_TURN, 1), op(END_TURN, 2), op(NEXT_TURN, 0), op(FETCH, 1),
              kill(0, "Bernd"), op(WIN, 0)],
    "ground": [line(0, "UPDGRND 4,4,30"), line(0, "BUYROAD 4,4,30"), line(0, "UPDGRND 4,4,0")],
    "treasure": [unit(0, 9, 33, 0, 1, 12, 24), line(0, "TREASURE 1,12,14")],
    "trucks": [line(0, "LOADTRUCK 6"), line(0, "UNLOADTRUCK 6"), line(0, "LOADTRUCK 6"),
               line(0, "ASSIGNTRUCK 6"), line(0, "SELLORE 6")],
}

out = Path(sys.argv[1] if len(sys.argv) > 1 else "fuzz/seeds/fuzz_server_game")
out.mkdir(parents=True, exist_ok=True)
for name, ops in SEEDS.items():
    (out / name).write_bytes(b"".join(ops))
