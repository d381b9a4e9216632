"""Reads a dBASE table with every independent reader Debian has and checks that they agree.

    /usr/bin/python3 readers.py check        lists the readers that are missing (exit 1 if any)
    /usr/bin/python3 readers.py TABLE        reads TABLE with all of them

Readers: dbfread and python3-dbf (Python modules of /usr/bin/python3), pgdbf, shapelib's
dbfdump and GDAL's ogrinfo. python3-dbf gives the full view: every record in file order with
its deletion mark. dbfdump must show the same records (it shows deleted ones and cannot tell
them apart); dbfread must give the records not marked deleted, and the marked ones as its
deleted list; pgdbf and ogrinfo must give the records not marked deleted. The file's size must
be what the header's record count says (plus the end byte).

Values are compared as text: trailing blanks removed, a number in the form of its field
(decimals as declared), an empty or all-asterisk number as "" (no value), and anything else
that is not a number as "!" and its text, which no reader shows for a sound file.

On agreement prints the full view, one record a line: "*" or " " (the deletion mark), then
NAME=value for every field, tab-separated; exit 0. Otherwise says which readers disagree and
how; exit 1.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile


def header_fields(path):
    """(record count, header size, record size, [(name, type, decimals)]) from the header."""
    with open(path, "rb") as f:
        head = f.read(32)
        count, header_size, record_size = struct.unpack("<IHH", head[4:12])
        fields = []
        for _ in range((header_size - 33) // 32):
            d = f.read(32)
            name = d[:11].split(b"\0")[0].decode("ascii")
            fields.append((name, chr(d[11]), d[17]))
    return count, header_size, record_size, fields


def number_text(value, decimals):
    if value is None:
        return ""
    if isinstance(value, (int, float)):
        return "%.*f" % (decimals, value)
    text = str(value).strip()
    if text == "" or text == "\\N" or set(text) == {"*"}:
        return ""
    try:
        return "%.*f" % (decimals, float(text))
    except ValueError:
        return "!" + text


def normalised(fields, values):
    record = {}
    for (name, kind, decimals), value in zip(fields, values):
        if kind in "NF":
            record[name] = number_text(value, decimals)
        else:
            record[name] = "" if value is None else str(value).rstrip(" ")
    return record


def read_dbfread(path, fields):
    import dbfread

    table = dbfread.DBF(path, encoding="cp437", char_decode_errors="strict")
    names = [f[0] for f in fields]
    live = [normalised(fields, [r[n] for n in names]) for r in table]
    deleted = [normalised(fields, [r[n] for n in names]) for r in table.deleted]
    return live, deleted


def read_python_dbf(path, fields):
    import dbf

    table = dbf.Table(path, codepage="cp437")
    table.open(dbf.READ_ONLY)
    try:
        view = []
        for r in table:
            view.append((dbf.is_deleted(r), normalised(fields, [r[i] for i in range(len(fields))])))
    finally:
        table.close()
    return view


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    text = done.stdout.decode("cp437")
    if done.returncode != 0:
        raise RuntimeError("%s failed (%d):\n%s" % (command[0], done.returncode, text))
    return text


def read_pgdbf(path, fields):
    text = run(["pgdbf", "-P", path])
    lines = text.split("\n")
    start = next(i for i, line in enumerate(lines) if line.startswith("\\COPY"))
    records = []
    for line in lines[start + 1:]:
        if line == "\\.":
            break
        records.append(normalised(fields, line.split("\t")))
    return records


def read_dbfdump(path, fields):
    records = []
    values = None
    for line in run(["dbfdump", "-m", path]).split("\n"):
        if line.startswith("Record: "):
            if values is not None:
                records.append(normalised(fields, values))
            values = []
        elif values is not None and ": " in line:
            value = line.split(": ", 1)[1].strip(" ")
            values.append(None if value == "(NULL)" else value)
    if values is not None:
        records.append(normalised(fields, values))
    return records


def read_ogrinfo(path, fields):
    records = []
    values = None
    for line in run(["ogrinfo", "-ro", "-al", "-q", path]).split("\n"):
        if line.startswith("OGRFeature("):
            if values is not None:
                records.append(normalised(fields, values))
            values = []
        elif values is not None and line.startswith("  ") and " = " in line:
            value = line.split(" = ", 1)[1]
            values.append(None if value == "(null)" else value)
    if values is not None:
        records.append(normalised(fields, values))
    return records


def missing_readers():
    missing = []
    for module in ("dbfread", "dbf"):
        try:
            __import__(module)
        except ImportError:
            missing.append("python3-" + module)
    for program, package in (("pgdbf", "pgdbf"), ("dbfdump", "shapelib"),
                             ("ogrinfo", "gdal-bin")):
        if shutil.which(program) is None:
            missing.append(package)
    return missing


def differences(label, got, wanted):
    if len(got) != len(wanted):
        return ["%s: %d records, python3-dbf %d" % (label, len(got), len(wanted))]
    found = []
    for n, (a, b) in enumerate(zip(got, wanted), 1):
        for name in b:
            if a.get(name) != b[name]:
                found.append("%s: record %d %s is %r, python3-dbf %r"
                             % (label, n, name, a.get(name), b[name]))
    return found


def main():
    if sys.argv[1] == "check":
        missing = missing_readers()
        print(" ".join(missing))
        return 1 if missing else 0
    path = sys.argv[1]
    count, header_size, record_size, fields = header_fields(path)
    size = os.path.getsize(path)
    problems = []
    if size != header_size + count * record_size + 1:
        problems.append("file size %d, the header's count %d says %d"
                        % (size, count, header_size + count * record_size + 1))
    # shapelib and GDAL open a table only by the extension .dbf or .DBF.
    scratch = tempfile.mkdtemp()
    try:
        copy = os.path.join(scratch, "client.dbf")
        shutil.copyfile(path, copy)
        view = read_python_dbf(copy, fields)
        every = [r for _, r in view]
        live = [r for d, r in view if not d]
        deleted = [r for d, r in view if d]
        dbfread_live, dbfread_deleted = read_dbfread(copy, fields)
        problems += differences("dbfread", dbfread_live, live)
        problems += differences("dbfread deleted", dbfread_deleted, deleted)
        problems += differences("pgdbf", read_pgdbf(copy, fields), live)
        problems += differences("dbfdump", read_dbfdump(copy, fields), every)
        problems += differences("ogrinfo", read_ogrinfo(copy, fields), live)
    except Exception as error:  # a reader that refuses the file
        problems.append("%s: %s" % (type(error).__name__, error))
        view = []
    finally:
        shutil.rmtree(scratch)
    for marked, record in view:
        print(("*" if marked else " ") + "\t" +
              "\t".join("%s=%s" % (name, record[name]) for name, _, _ in fields))
    if problems:
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
