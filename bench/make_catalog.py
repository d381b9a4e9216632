#!/usr/bin/env python3
"""Writes a catalog table of COUNT records in the layout of table/catalog.h (five INFO
lines): FILE "F<n>", NAME "Name <n>" in a shuffled order, sizes, SPEC 2 (Zip).

usage: make_catalog.py PATH COUNT
"""
import random
import struct
import sys

FIELDS = [("FILE", "C", 8, 0), ("NAME", "C", 60, 0), ("PACKED_LNG", "N", 8, 2),
          ("REAL_LNG", "N", 8, 2), ("REQUIRE", "C", 30, 0), ("SUPPORT", "C", 30, 0)] + \
         [("INFO%d" % i, "C", 65, 0) for i in range(1, 6)] + [("SPEC", "N", 3, 0)]


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    record_size = 1 + sum(f[2] for f in FIELDS)
    header_size = 32 + 32 * len(FIELDS) + 1
    order = list(range(1, count + 1))
    random.Random(1).shuffle(order)
    with open(path, "wb") as out:
        out.write(struct.pack("<BBBBIHH20x", 3, 125, 1, 1, count, header_size, record_size))
        for name, kind, length, decimals in FIELDS:
            out.write(struct.pack("<11sc4xBB14x", name.encode(), kind.encode(), length, decimals))
        out.write(b"\r")
        rows = []
        for n in order:
            values = ["F%d" % n, "Name %d" % n, "%8.2f" % (n % 100 / 3), "%8.2f" % (n % 100),
                      "", "", "Info line of record %d" % n, "", "", "", "", "  2"]
            row = b" "
            for (name, kind, length, _), value in zip(FIELDS, values):
                text = value.encode("cp437")[:length]
                row += text.rjust(length) if kind == "N" else text.ljust(length)
            rows.append(row)
        out.write(b"".join(rows))
        out.write(b"\x1a")


if __name__ == "__main__":
    main()
