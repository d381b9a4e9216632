#!/usr/bin/python3
# Writes the seed corpus of the fuzz targets into corpus/<target>/ beside this script:
# small valid inputs of each format (from the header layouts, and the sample archives),
# and a few damaged ones. Run it again after changing it; the files are committed.
import os
import shutil
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))


def put(target, name, data):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# ---- tables ----

def table(fields, records, count=None):
    header_size = 32 * len(fields) + 33
    record_size = 1 + sum(length for _, _, length, _ in fields)
    count = len(records) if count is None else count
    data = struct.pack("<BBBBIHH20x", 3, 124, 5, 17, count, header_size, record_size)
    for name, kind, length, decimals in fields:
        data += name.encode().ljust(11, b"\0") + kind.encode() + b"\0" * 4
        data += bytes([length, decimals]) + b"\0" * 14
    data += b"\r"
    for record in records:
        data += b" " + b"".join(v.encode().ljust(length)[:length]
                               for v, (_, _, length, _) in zip(record, fields))
    return data + b"\x1a"


catalog = [("FILE", "C", 8, 0), ("NAME", "C", 60, 0), ("PACKED_LNG", "N", 8, 2),
           ("REAL_LNG", "N", 8, 2), ("REQUIRE", "C", 30, 0), ("SUPPORT", "C", 30, 0),
           ("INFO1", "C", 65, 0), ("INFO2", "C", 65, 0), ("SPEC", "N", 3, 0)]
row = ["chess", "Chess", "    0.01", "    0.02", "386", "", "A game", "", "  2"]
put("table", "catalog_two", table(catalog, [row, ["editor", "Editor"] + [""] * 6 + ["  4"]]))
put("table", "catalog_empty", table(catalog, []))
put("table", "small_types", table([("A", "C", 3, 0), ("D", "D", 8, 0), ("L", "L", 1, 0)],
                                  [["abc", "19991231", "T"]]))
put("table", "count_too_big", table(catalog, [row], count=1000))
put("table", "no_fields", table([], [[]]))
put("table", "header_only", table(catalog, [row])[:40])

# ---- archives ----

archives = [os.path.join(root, "samples", n) for n in ("CHESS.ZIP", "EDITOR.ARJ")]
archives += [os.path.join(root, "samples", "more", n) for n in ("FONTS.ZIP", "empty.zip")]
for path in archives:
    shutil.copyfile(path, os.path.join(here, "corpus", "archive", os.path.basename(path)))


def rar_block(kind, flags, rest):
    return struct.pack("<HBHH", 0x1234, kind, flags, 7 + len(rest)) + rest


def rar(entries, archive_flags=0):
    data = b"Rar!\x1a\x07\x00" + rar_block(0x73, archive_flags, struct.pack("<HI", 0, 0))
    for name, packed, unpacked, flags in entries:
        rest = struct.pack("<IIBIIBBHI", packed, unpacked, 0, 0, 0, 0x14, 0x30, len(name), 0x20)
        data += rar_block(0x74, flags | 0x8000, rest + name) + b"x" * packed
    return data + rar_block(0x7B, 0x4000, b"")


def lha(members):
    data = b""
    for name, method, compressed, uncompressed in members:
        body = method + struct.pack("<IIIBBB", compressed, uncompressed, 0, 0x20, 0, len(name))
        body += name + b"\0\0"
        data += bytes([len(body), 0]) + body + b"x" * compressed
    return data + b"\0"


def mz(image_size):
    last, pages = image_size % 512, image_size // 512 + (1 if image_size % 512 else 0)
    data = b"MZ" + struct.pack("<HH", last, pages)
    return data + b"\0" * (image_size - len(data))


put("archive", "two.rar", rar([(b"A.TXT", 10, 20, 0), (b"B.TXT", 5, 5, 0)]))
put("archive", "volume.rar", rar([(b"GAME.DAT", 30, 100, 0x0002)], archive_flags=0x0001))
put("archive", "two.lzh", lha([(b"A.TXT", b"-lh5-", 10, 30), (b"B.TXT", b"-lh0-", 4, 4)]))
put("archive", "sfx_zip.exe", mz(1024) + open(archives[0], "rb").read())
put("archive", "sfx_rar.exe", mz(600) + rar([(b"A.TXT", 10, 20, 0)]))
put("archive", "sfx_lha.exe", mz(512) + lha([(b"A.TXT", b"-lh5-", 3, 9)]))
put("archive", "broken.zip", open(os.path.join(root, "samples", "more", "BROKEN.ZIP"), "rb").read())


# RAR 5.0: blocks of variable-length integers, each header with its CRC-32.
def vint(value):
    out = b""
    while True:
        low = value & 0x7F
        value >>= 7
        out += bytes([low | 0x80 if value else low])
        if not value:
            return out


def rar5_block(kind, flags, fields, data=b""):
    if data:
        flags |= 0x0002
    header = vint(kind) + vint(flags) + (vint(len(data)) if data else b"") + fields
    sized = vint(len(header)) + header
    return struct.pack("<I", zlib.crc32(sized)) + sized + data


def rar5(entries, archive_flags=0, volume=None):
    main = vint(archive_flags) + (vint(volume) if volume is not None else b"")
    data = b"Rar!\x1a\x07\x01\x00" + rar5_block(1, 0, main)
    for name, packed, unpacked, flags in entries:
        fields = vint(0) + vint(unpacked) + vint(0x20) + vint(0) + vint(0) + vint(len(name)) + name
        data += rar5_block(2, flags, fields, b"x" * packed)
    return data + rar5_block(5, 0, vint(0))


put("archive", "two.rar5", rar5([(b"A.TXT", 10, 20, 0), (b"B.TXT", 5, 5, 0)]))
put("archive", "volume2.rar5", rar5([(b"GAME.DAT", 30, 100, 0x0008)], 0x0003, 1))
put("archive", "comment.rar5", rar5([]) [:-8] + rar5_block(3, 0, vint(0) * 5 + vint(3) + b"CMT",
                                                         b"comment") + rar5_block(5, 0, vint(0)))
put("archive", "sfx_rar5.exe", mz(512) + rar5([(b"A.TXT", 3, 9, 0)]))


# ZIP with sizes after the data: the central directory gives them.
def zip_descriptors(entries, comment=b"", zip64=False):
    local, central = b"", b""
    for name, data in entries:
        offset = len(local)
        local += struct.pack("<4sHHHHHIIIHH", b"PK\x03\x04", 20, 8, 0, 0, 0, 0, 0, 0,
                             len(name), 0) + name + data
        local += struct.pack("<4sIII", b"PK\x07\x08", zlib.crc32(data), len(data), len(data))
        central += struct.pack("<4sHHHHHHIIIHHHHHII", b"PK\x01\x02", 20, 20, 8, 0, 0, 0,
                               zlib.crc32(data), len(data), len(data), len(name), 0, 0, 0, 0,
                               0, offset) + name
    count = len(entries)
    tail = b""
    if zip64:
        record_at = len(local) + len(central)
        tail = struct.pack("<4sQHHIIQQQQ", b"PK\x06\x06", 44, 45, 45, 0, 0, count, count,
                           len(central), len(local))
        tail += struct.pack("<4sIQI", b"PK\x06\x07", 0, record_at, 1)
    end = struct.pack("<4sHHHHIIH", b"PK\x05\x06", 0, 0, count, count, len(central),
                      len(local), len(comment)) + comment
    return local + central + tail + end


put("archive", "descriptors.zip", zip_descriptors([(b"A.TXT", b"a" * 20), (b"B.TXT", b"b" * 5)]))
put("archive", "comment.zip", zip_descriptors([(b"A.TXT", b"a" * 20)], comment=b"note " * 20))
put("archive", "zip64_end.zip", zip_descriptors([(b"A.TXT", b"a" * 20)], zip64=True))

# ---- settings files ----

put("settings", "catalog.ini", b"\x00\x00\x00[General]\r\nSrcDir=/games/src\r\n\r\n"
    b"[Directories]\r\nchess=chess\r\neditor = tools\\edit\r\n\r\n[Install]\r\nchess=SETUP.EXE\r\n")
put("settings", "lf_only.ini", b"\x01\x00\x00[General]\nSrcDir=C:\\GAMES\n[Install]\nx=INSTALL.BAT")
put("settings", "delete.ini", b"\x02\x05Install\x03x\x00\x00[Install]\r\nx=1\r\ny=2\r\n")
put("settings", "odd_lines.ini", b"\x01\x04Sec\x03key\x01v\x00  [ sec ] \r\n key = v \r\n=x\r\n[\r\n"
    b"no equals\r\r\n[Sec]\r\nkey=old")
put("settings", "empty.ini", b"\x01\x07General\x06SrcDir\x04/src")

# ---- terminal input ----

keys = [b"\x1b[A\x1bOB\x1b[1;5C\x1b[5;5~\x1b[15~\x1b[23;3~", b"\x1bOP\x1b[1;2P\x1bO2P\x1b[[A\x1b[[E",
        b"\x1b[25~\x1b[34~\x1b[5^\x1bOa\x1bx\x1b\x1b[A", b"\x1b[27;5;105~\x1b[105;5u\x1b",
        b"abc\x7f\x08\t\r\x1b[?1u\x1b[?62;c", b"\x1b[200~pasted\x1b[201~\x1b[M !!\x1b]0;t\x07"]
for n, sequence in enumerate(keys):
    put("key_decoder", "keys%d" % n, sequence + b"\x00" * 4)
