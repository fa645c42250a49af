#!/usr/bin/env python3
"""usage: saved_state.py SAVE_DB
Prints what a purchase or a battle's pay changes in a save, one line each: the hulls of the fleet, the balances, the
items owned, the state of each step of the journey and of the tutorial, and how often each level was played."""
import json
import sqlite3
import sys

# The save codec's reading table, for the printable characters from the space on.
DECODE = ("`.xzp [oD0sk]6rga2*e}-!E\\75fP9<^T4RIAmZWhcB:)S&yb/$CtKqvH?J3M8\"l_U+(dL=NXu;@>wQ%Y,1FGO#'{j|i~Vn")


def plain(text):
    """The JSON of a stored record, coded or of the older plain form."""
    try:
        record = json.loads(text)
    except ValueError:
        return text
    if isinstance(record, dict) and record.get("checksum"):
        return json.loads("".join(DECODE[ord(c) - 32] for c in record["data"]))
    return record


# The unique ids of the journey's steps begin so; the tutorial battle is the root of the quests.
JOURNEY = "5C0A4"
TUTORIAL = "5C0A1002"


def level_played(data):
    """How often a level quest's own data says it was played, or None for a quest of another kind."""
    try:
        score = json.loads(data) if data else None
    except ValueError:
        return None
    if isinstance(score, dict) and isinstance(score.get("ScoreData"), dict):
        score = score["ScoreData"]
    return score.get("NumPlayed") if isinstance(score, dict) else None


def main(path):
    records = {}
    for owner, key, value in sqlite3.connect(path).execute("SELECT owner, key, value FROM records"):
        if value is not None:
            records[(owner.split("/")[-1], key)] = value
    hulls = sorted(plain(v)["ShipId"] for (owner, key), v in records.items()
                   if owner == "ships" and key.startswith("loadout__"))
    data = plain(records[("game", "game_data")]) if ("game", "game_data") in records else {
        "primary": records.get(("game", "p_curr")), "secondary": records.get(("game", "s_curr"))}
    owned = plain(records[("items", "items_owned")])["items"] if ("items", "items_owned") in records else []
    print("fleet", " ".join(hulls))
    print("gems", data["primary"], "gold", data["secondary"])
    print("owned", " ".join(sorted(owned)))
    for (owner, key), value in sorted(records.items()):
        if owner != "quests":
            continue
        packet = plain(value)
        if key.startswith(JOURNEY) or key == TUTORIAL:
            print("step", key, packet["state"])
        played = level_played(packet.get("data"))
        if played is not None:
            print("played", key, played)


main(sys.argv[1])
