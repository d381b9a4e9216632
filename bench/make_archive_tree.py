#!/usr/bin/env python3
"""Writes a tree of archives for the makezot benchmark: ZIP, RAR 1.5-4.x, ARJ and DOS
self-extracting programs, 1 to 200 entries each, 100 archives per directory, written from the
header layouts (stored entries of 0 to 64 bytes). Deterministic for a given count.
With --large: one stored ZIP and one RAR of ENTRIES entries of SIZE bytes each, the entries'
data left as holes of sparse files; prints the bytes of their headers.

usage: make_archive_tree.py DIRECTORY COUNT
       make_archive_tree.py --large DIRECTORY ENTRIES SIZE
"""
import os
import random
import struct
import sys
import zlib


def zip_archive(entries):
    local, central, offset = [], [], 0
    for name, data in entries:
        crc = zlib.crc32(data)
        header = struct.pack('<4sHHHHHIIIHH', b'PK\x03\x04', 10, 0, 0, 0, 0x21, crc,
                             len(data), len(data), len(name), 0) + name
        central.append(struct.pack('<4sHHHHHHIIIHHHHHII', b'PK\x01\x02', 10, 10, 0, 0, 0,
                                   0x21, crc, len(data), len(data), len(name), 0, 0, 0, 0,
                                   0x20, offset) + name)
        local.append(header + data)
        offset += len(header) + len(data)
    directory = b''.join(central)
    end = struct.pack('<4sHHHHIIH', b'PK\x05\x06', 0, 0, len(entries), len(entries),
                      len(directory), offset, 0)
    return b''.join(local) + directory + end


def rar_block(kind, flags, rest):
    return struct.pack('<HBHH', 0, kind, flags, 7 + len(rest)) + rest


def rar_archive(entries):
    parts = [b'Rar!\x1a\x07\x00', rar_block(0x73, 0, b'\0' * 6)]
    for name, data in entries:
        rest = struct.pack('<IIBIIBBHI', len(data), len(data), 0, zlib.crc32(data), 0x21,
                           20, 0x30, len(name), 0x20) + name
        parts.append(rar_block(0x74, 0x8000, rest) + data)
    parts.append(rar_block(0x7B, 0x4000, b''))
    return b''.join(parts)


def arj_header(file_type, name, data=b''):
    basic = struct.pack('<BBBBBBBBIIIIHHH', 30, 11, 1, 0, 0, 0, file_type, 0, 0x21,
                        len(data), len(data), zlib.crc32(data), 0, 0x20, 0) + name + b'\0\0'
    return (struct.pack('<HH', 0xEA60, len(basic)) + basic +
            struct.pack('<IH', zlib.crc32(basic), 0) + data)


def arj_archive(entries):
    return (arj_header(2, b'BENCH.ARJ') + b''.join(arj_header(0, n, d) for n, d in entries) +
            struct.pack('<HH', 0xEA60, 0))


def sfx_program(entries):
    image = b'MZ' + struct.pack('<HH', 0, 4) + b'\0' * (4 * 512 - 6)
    return image + zip_archive(entries)


WRITERS = [('zip', zip_archive)] * 4 + [('rar', rar_archive)] * 3 + \
          [('arj', arj_archive)] * 2 + [('exe', sfx_program)]


def large_archives(root, count, size):
    """Writes big.zip and big.rar with count entries of size bytes (holes); returns the bytes
    of their headers: local headers with names for the ZIP, every block header for the RAR."""
    os.makedirs(root, exist_ok=True)
    names = [b'FILE%04d.DAT' % n for n in range(count)]
    header_bytes = 0
    with open(os.path.join(root, 'big.zip'), 'wb') as out:
        central, offset = [], 0
        for name in names:
            header = struct.pack('<4sHHHHHIIIHH', b'PK\x03\x04', 10, 0, 0, 0, 0x21, 0, size,
                                 size, len(name), 0) + name
            central.append(struct.pack('<4sHHHHHHIIIHHHHHII', b'PK\x01\x02', 10, 10, 0, 0, 0,
                                       0x21, 0, size, size, len(name), 0, 0, 0, 0, 0x20,
                                       offset) + name)
            out.write(header)
            out.seek(size, os.SEEK_CUR)
            offset += len(header) + size
            header_bytes += len(header)
        directory = b''.join(central)
        out.write(directory + struct.pack('<4sHHHHIIH', b'PK\x05\x06', 0, 0, count, count,
                                          len(directory), offset, 0))
    with open(os.path.join(root, 'big.rar'), 'wb') as out:
        start = b'Rar!\x1a\x07\x00' + rar_block(0x73, 0, b'\0' * 6)
        out.write(start)
        header_bytes += len(start)
        for name in names:
            rest = struct.pack('<IIBIIBBHI', size, size, 0, 0, 0x21, 20, 0x30, len(name),
                               0x20) + name
            block = rar_block(0x74, 0x8000, rest)
            out.write(block)
            out.seek(size, os.SEEK_CUR)
            header_bytes += len(block)
        end = rar_block(0x7B, 0x4000, b'')
        out.write(end)
        header_bytes += len(end)
    return header_bytes


def main():
    if sys.argv[1] == '--large':
        print(large_archives(sys.argv[2], int(sys.argv[3]), int(sys.argv[4])))
        return
    root, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(count)
    entries_total = 0
    for number in range(count):
        directory = os.path.join(root, 'd%03d' % (number // 100))
        if number % 100 == 0:
            os.makedirs(directory, exist_ok=True)
        extension, writer = WRITERS[number % len(WRITERS)]
        entries = []
        for entry in range(rng.randint(1, 200)):
            data = rng.randbytes(rng.randint(0, 64))
            entries.append((b'FILE%04d.DAT' % entry, data))
        entries_total += len(entries)
        with open(os.path.join(directory, 'a%05d.%s' % (number, extension)), 'wb') as out:
            out.write(writer(entries))
    print('%d archives, %d entries' % (count, entries_total))


if __name__ == '__main__':
    main()
