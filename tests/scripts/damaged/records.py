#!/usr/bin/env python3
"""usage: records.py list SAVE_DB
       records.py damage SAVE_DB DATASET KEY WAY   (WAY: character, garbage or kind)
       records.py state SAVE_DB [DATASET KEY]
       records.py kept FOLDER DATASET KEY VALUE_FILE
The records of a save: which there are, one damaged in one of three ways (its raw new value is printed), what each
holds (the plain JSON of a coded record, one line each, the named one left out), and whether a damaged value was kept
aside beside the save."""
import hashlib
import json
import sqlite3
import sys

# The save codec's reading table, for the printable characters from the space on, and the writing table that undoes
# it. The checksum's key is the characters of the codes the codec builds it from.
DECODE = ("`.xzp [oD0sk]6rga2*e}-!E\\75fP9<^T4RIAmZWhcB:)S&yb/$CtKqvH?J3M8\"l_U+(dL=NXu;@>wQ%Y,1FGO#'{j|i~Vn")
ENCODE = "".join(chr(32 + DECODE.index(chr(code))) for code in range(32, 127))
KEY = "".join(chr(32 + index) for index in (4, 15, 58, 67, 89, 88, 2, 75, 12))


def coded(value):
    """The container of a coded record, or None for a plain value."""
    try:
        record = json.loads(value)
    except ValueError:
        return None
    return record if isinstance(record, dict) and record.get("checksum") else None


def plain(value):
    record = coded(value)
    if record is None:
        return value
    return "".join(DECODE[ord(c) - 32] for c in record["data"])


def code(text):
    data = "".join(ENCODE[ord(c) - 32] for c in text)
    checksum = hashlib.md5((KEY + data).encode()).hexdigest()
    return json.dumps({"checksum": checksum, "data": data}, separators=(",", ":"))


def records(path):
    """(dataset, key) -> value, of the records that are not removed."""
    found = {}
    for owner, key, value in sqlite3.connect(path).execute("SELECT owner, key, value FROM records ORDER BY place"):
        if value is not None:
            found[(owner.split("/")[-1], key)] = value
    return found


def damaged(value, way):
    if way == "garbage":
        return "garbage"
    record = coded(value)
    if way == "kind":
        # A record of another kind: a coded list for a coded object, an object for a number, a list for plain JSON.
        if record is not None:
            return code('["wrong","kind"]')
        return '{"wrong":"kind"}' if value.lstrip("-").isdigit() else '["wrong","kind"]'
    if record is None:
        return "#" + value[1:]
    data = record["data"]
    at = len(data) // 2
    changed = "A" if data[at] != "A" else "B"
    record["data"] = data[:at] + changed + data[at + 1:]
    return json.dumps(record, separators=(",", ":"))


def main(command, path, *rest):
    if command == "list":
        for dataset, key in records(path):
            print(dataset, key)
    elif command == "damage":
        dataset, key, way = rest
        value = damaged(records(path)[(dataset, key)], way)
        database = sqlite3.connect(path)
        database.execute("UPDATE records SET value = ? WHERE (owner = ? OR owner LIKE ?) AND key = ?",
                         (value, dataset, "%/" + dataset, key))
        database.commit()
        sys.stdout.write(value)
    elif command == "state":
        left_out = tuple(rest)
        for (dataset, key), value in sorted(records(path).items()):
            if (dataset, key) != left_out:
                print(dataset, key, plain(value))
    elif command == "kept":
        dataset, key, value_file = rest
        with open(value_file) as file:
            value = file.read()
        with open(path + "/save.damaged-records.jsonl") as file:
            entries = [json.loads(line) for line in file]
        if not any(e["dataset"] == dataset and e["key"] == key and e["value"] == value for e in entries):
            sys.exit("the damaged value is not kept")


main(*sys.argv[1:])
