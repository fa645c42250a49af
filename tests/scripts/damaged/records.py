#!/usr/bin/env python3
"""usage: records.py list SAVE_DB
       records.py damage SAVE_DB DATASET KEY WAY   (WAY: character, garbage or kind)
       records.py nonsense SAVE_DB
       records.py spoil SAVE_DB DATASET KEY WAY    (WAY: one that "nonsense" lists)
       records.py state SAVE_DB [DATASET KEY]...
       records.py kept FOLDER DATASET KEY VALUE_FILE
       records.py fixture SAVE_DB
The records of a save: which there are, one damaged in one of three ways (its raw new value is printed), the ways in
which each can be given a value that reads but makes no sense, one so spoilt (its raw new value is printed), what each
holds (the plain JSON of a coded record, one line each, the named ones left out), whether a damaged value was kept
aside beside the save, and the save as the drive's fixture of saves."""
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


def owned(dataset, text):
    """An item list in the order of its ids: the items of a ship whose record is away come in later, not fewer."""
    if dataset != "items":
        return text
    body = json.loads(text)
    return json.dumps({"items": sorted(body["items"])}, separators=(",", ":"))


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


# Quests that no other quest follows, so that no record shows them further than their own does: the three Boosts, the
# Sails, Palm Cove and its levels, Vesterline and ClansIntroSaved.
UNFOLLOWED = {"B4771E10", "B4771E01", "B4771E02", "B4771E03", "B4771E04", "B4771E05", "5C0A2000", "5C0A3001",
              "5C0A1F01", "5C0A1F02", "5C0A400C"}


def nonsense_ways(dataset, key, value):
    """The ways in which a record can be given a value that reads, with a sound checksum, and makes no sense."""
    record = coded(value)
    if record is None:
        if key == "equipped_ship":
            return ["stray", "stray_index"]
        return ["negative"] if key == "next_id" else []
    ways = ["empty"]
    body = json.loads(plain(value))
    if len(body) > 1:
        ways.append("missing")
    if key in ("game_data", "game_stats", "reward_data"):
        ways.append("negative")
    if dataset == "items" or key.startswith("loadout_"):
        ways.append("unknown")
    if dataset == "quests" and body.get("state", 0) > 0 and key not in UNFOLLOWED:
        ways.append("behind")
    return ways


def spoilt(dataset, key, value, way):
    if way == "stray":
        return "loadout__42"
    if way == "stray_index":
        return "42"
    if key == "next_id":
        return "-3"
    body = json.loads(plain(value))
    if way == "empty":
        body = {}
    elif way == "missing":
        # The member that matters most: a quest's state, a ship's hull, else the first.
        dropped = next((name for name in ("state", "ShipId", "primary") if name in body), next(iter(body)))
        del body[dropped]
    elif way == "negative":
        first = next(name for name, member in body.items() if isinstance(member, int) and not isinstance(member, bool))
        body[first] = -500
    elif way == "unknown":
        if dataset == "items":
            body["items"].append("galleon_t9")
        else:
            body["ShipId"] = "galleon_t9"
    elif way == "behind":
        body["state"] = 0
    return code(json.dumps(body, separators=(",", ":")))


def yaml_text(text):
    return json.dumps(text)


def put(path, dataset, key, value):
    """Replaces the value of a record as it stands, and prints the new value."""
    database = sqlite3.connect(path)
    database.execute("UPDATE records SET value = ? WHERE (owner = ? OR owner LIKE ?) AND key = ?",
                     (value, dataset, "%/" + dataset, key))
    database.commit()
    sys.stdout.write(value)


def main(command, path, *rest):
    if command == "list":
        for dataset, key in records(path):
            print(dataset, key)
    elif command == "damage":
        dataset, key, way = rest
        value = damaged(records(path)[(dataset, key)], way)
        put(path, dataset, key, value)
    elif command == "nonsense":
        for (dataset, key), value in records(path).items():
            for way in nonsense_ways(dataset, key, value):
                print(dataset, key, way)
    elif command == "spoil":
        dataset, key, way = rest
        value = spoilt(dataset, key, records(path)[(dataset, key)], way)
        put(path, dataset, key, value)
    elif command == "state":
        left_out = set(zip(rest[0::2], rest[1::2]))
        for (dataset, key), value in sorted(records(path).items()):
            if (dataset, key) not in left_out:
                print(dataset, key, owned(dataset, plain(value)))
    elif command == "fixture":
        by_dataset = {}
        for (dataset, key), value in records(path).items():
            by_dataset.setdefault(dataset, []).append((key, value))
        for dataset, held in by_dataset.items():
            print(dataset + ":")
            for key, value in held:
                print("  %s: %s" % (key, plain(value) if coded(value) is not None else yaml_text(value)))
    elif command == "kept":
        dataset, key, value_file = rest
        with open(value_file) as file:
            value = file.read()
        with open(path + "/save.damaged-records.jsonl") as file:
            entries = [json.loads(line) for line in file]
        if not any(e["dataset"] == dataset and e["key"] == key and e["value"] == value for e in entries):
            sys.exit("the damaged value is not kept")


main(*sys.argv[1:])
