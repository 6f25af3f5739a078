#!/usr/bin/env python3
"""Writes data/remote/: the documents the remote configuration serves by default, made from the
shipped assets so that a server answering with them plays exactly the shipped game. TimedRewards has
no asset of its own and is kept as written. Run it after changing an upgrade line, a statistic's base
value or an enemy kind; the RemoteDefaults tests fail while the documents and the assets disagree."""
import glob
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def assets(kinds):
    out = []
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        if doc.get("type") in kinds:
            out.append(doc["fields"])
    return out


def copy_present(record, fields, names):
    # A field the asset leaves out keeps the game's default, and a record that leaves it out too
    # keeps what the asset has.
    for name in names:
        if name in fields:
            record[name] = fields[name]


def upgrades():
    lines = []
    for f in assets({"PropertyChild", "BlackMarketPropertyChild"}):
        record = {"Key": f["Id"]}
        copy_present(record, f, ("CostValue", "IncrementFormulaValue", "IncrementFormulaValueV2", "IncrementFormulaValueV3",
                                 "FirstSubCurrency", "SecondSubCurrency", "MaxUpgradeLevel", "upgradeType"))
        lines.append(record)
    return {"UpgradeableParts": lines}


def enemies():
    keys = ("Damage", "Speed", "MaxHealth", "ExpGain", "Weight", "CountEnemies", "SpawnTime", "ExpiringAll", "LazyRunaway",
            "Transactions")
    records = []
    for f in assets({"EnemySO"}):
        record = {"Key": f["Key"]}
        copy_present(record, f, keys)
        records.append(record)
    return {"enemyTypes": records}


def base_values():
    records = []
    for f in assets({"PlayerProperty"}):
        record = {"Name": f["Name"]}
        copy_present(record, f, ("BaseValue",))
        records.append(record)
    return {"BaseProperties": records}


def main():
    for name, doc in (("Upgrades", upgrades()), ("Enemies", enemies()), ("UpgradeBaseValues", base_values())):
        with open(os.path.join(ROOT, "remote", name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
