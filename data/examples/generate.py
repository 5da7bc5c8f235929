#!/usr/bin/env python3
"""Writes the sample data in this folder: ItemData.txt, NPCData.txt, the
html/ pages and sample_script.txt. Every name is made up. The output is the
same bytes on every run, so the files can live in the tree."""

import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
rng = random.Random(20240611)


def write_utf16(path, lines):
    # The game's own format: byte-order mark, UTF-16 LE, every line ended by CR LF.
    data = b"\xff\xfe" + "".join(line + "\r\n" for line in lines).encode("utf-16-le")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def mixed_ids(count, must_have):
    # Short and long ids side by side, so text order and number order differ.
    ids = list(must_have)
    rest = count - len(ids)
    for low, high, share in [(1, 99, 0.12), (100, 999, 0.28), (1000, 9999, 0.5)]:
        used = set(ids)
        ids += rng.sample([n for n in range(low, high + 1) if n not in used], int(rest * share))
    used = set(ids)
    ids += rng.sample([n for n in range(10000, 40001) if n not in used], count - len(ids))
    rng.shuffle(ids)
    return ids


# ---------------------------------------------------------------- items

GRADES = ["none", "low", "mid", "high"]


def item_names():
    items = []  # (type, name, extra attributes)

    weapon_materials = [("ash_wood", 0), ("bone", 0), ("bronze", 0), ("iron", 1), ("oak", 0),
                        ("silver", 1), ("duskiron", 2), ("ember", 2), ("frostglass", 3),
                        ("moonsteel", 3)]
    weapon_kinds = ["sword", "dagger", "staff", "bow", "axe", "spear", "mace", "hammer"]
    for material, grade in weapon_materials:
        for kind in weapon_kinds:
            items.append(("weapon", f"{material}_{kind}",
                          [f"weapon_type={kind}", f"damage={rng.randint(6, 20) + grade * 18}",
                           f"attack_speed={rng.choice([280, 325, 379, 433])}",
                           f"crystal={GRADES[grade]}"]))

    armor_materials = [("quilted", 0), ("hide", 0), ("leather", 0), ("studded", 1), ("chain", 1),
                       ("scale", 2), ("duskiron", 2), ("wyrmscale", 3), ("moonsteel", 3)]
    armor_slots = [("helm", "head"), ("cuirass", "chest"), ("greaves", "legs"),
                   ("gauntlets", "hands"), ("boots", "feet"), ("shield", "offhand")]
    for material, grade in armor_materials:
        for piece, slot in armor_slots:
            items.append(("armor", f"{material}_{piece}",
                          [f"slot={slot}", f"defence={rng.randint(4, 12) + grade * 9}",
                           f"crystal={GRADES[grade]}"]))

    for stone in ["copper", "silver", "jade", "obsidian", "amber", "pearl"]:
        for piece in ["ring", "earring", "amulet"]:
            items.append(("accessory", f"{stone}_{piece}",
                          [f"slot={piece}", f"magic_defence={rng.randint(5, 40)}", "crystal=none"]))

    for size in ["lesser", "small", "common", "greater", "grand"]:
        for brew, effect in [("mending_draught", "heal_hp"), ("mana_tonic", "heal_mp"),
                             ("swiftness_elixir", "speed"), ("stoneskin_brew", "defence"),
                             ("antidote", "cure_poison"), ("clarity_tea", "cure_confusion")]:
            items.append(("potion", f"{size}_{brew}",
                          [f"effect={effect}", f"amount={rng.randint(20, 400)}",
                           "stackable=1", "crystal=none"]))

    drops = ["wolf_pelt", "spider_silk", "goblin_tooth", "troll_hide", "wraith_dust", "boar_tusk",
             "bat_wing", "serpent_scale", "golem_core", "imp_horn", "ogre_knuckle", "bone_shard",
             "beetle_shell", "harpy_feather", "crab_claw", "slime_jelly", "toad_eye",
             "raven_quill", "lizard_tail", "bear_claw", "moth_dust", "eel_fin", "fox_tail",
             "owl_pellet", "wisp_essence", "scorpion_stinger", "yeti_fur", "kraken_ink"]
    for drop in drops:
        items.append(("etcitem", drop, ["stackable=1", "crystal=none"]))
    for quality in ["rough", "fine", "pure"]:
        for ore in ["copper_ore", "iron_ore", "silver_ore", "duskiron_ore", "moonstone", "coal"]:
            items.append(("etcitem", f"{quality}_{ore}", ["stackable=1", "crystal=none"]))
    for material, _ in weapon_materials:
        for kind in weapon_kinds[:4]:
            items.append(("etcitem", f"recipe_{material}_{kind}", ["stackable=0", "crystal=none"]))
    misc = ["ferry_token", "travel_ration", "lantern_oil", "fishing_bait_10", "fishing_bait_50",
            "herbal_satchel", "river_reed", "marsh_lily", "sunpetal", "nightcap_mushroom",
            "linen_thread", "leather_strip", "oak_plank", "ember_resin", "blank_parchment",
            "ink_pot", "empty_vial", "rusty_key", "Scroll_of_Returning", "Scroll_of_Warding",
            "Ember_Rune", "Frost_Rune", "GreyFang_Dagger", "Tome_of_Tides", "Warden_Seal",
            "ZephyrCharm", "campfire_kit", "whetstone", "mending_kit", "torch", "rope_coil",
            "Star_Chart"]
    for name in misc:
        kind = "weapon" if name == "GreyFang_Dagger" else "etcitem"
        extra = ["weapon_type=dagger", "damage=31", "attack_speed=433", "crystal=low"] \
            if kind == "weapon" else ["stackable=1", "crystal=none"]
        items.append((kind, name, extra))
    return items


def item_lines():
    items = item_names()
    assert len(items) == 300, len(items)
    assert len({name for _, name, _ in items}) == 300
    ids = mixed_ids(300, [9, 10, 57, 100, 1001])
    lines = []
    for (kind, name, extra), item_id in zip(items, ids):
        weight = {"weapon": rng.randint(600, 2400), "armor": rng.randint(300, 4000),
                  "accessory": rng.randint(50, 150), "potion": rng.randint(5, 80),
                  "etcitem": rng.randint(1, 60)}[kind]
        price = rng.randint(1, 400) * (25 if kind in ("weapon", "armor", "accessory") else 5)
        fields = ["item_begin", kind, str(item_id), f"[{name}]",
                  f"weight={weight}", f"price={price}"] + extra + ["item_end"]
        lines.append("\t".join(fields))
    rng.shuffle(lines)
    return lines


# ---------------------------------------------------------------- NPCs

def npc_names():
    npcs = []  # (class, name, race or None)
    # The NPCs the sample script and pages speak of come first, with fixed races.
    npcs += [("teleporter", "harbor_ferryman", "human"), ("merchant", "grove_herbalist", "elf"),
             ("guard", "gate_warden", "dwarf"), ("citizen", "harbor_deckhand", "human")]
    places = ["village", "harbor", "grove", "mountain", "river", "castle", "desert", "marsh"]
    roles = [("guard", "guard"), ("smith", "merchant"), ("grocer", "merchant"),
             ("priest", "priest"), ("trainer", "warrior"), ("magister", "wizard"),
             ("innkeeper", "merchant"), ("ferryman", "teleporter"), ("herbalist", "merchant"),
             ("scout", "warrior"), ("elder", "citizen")]
    taken = {name for _, name, _ in npcs}
    for place in places:
        for role, cls in roles:
            name = f"{place}_{role}"
            if name not in taken:
                npcs.append((cls, name, None))
    npcs += [("citizen", "Old_Marrow", "human"), ("wizard", "Seer_Ilvane", "elf"),
             ("warrior", "Captain_Brask", "orc"), ("priest", "Mother_Quen", "human"),
             ("merchant", "wandering_peddler", "human"), ("citizen", "lost_child", "human"),
             ("boss", "Gravemaw_the_Hollow", "undead"), ("boss", "Queen_of_Thorns", "beast"),
             ("boss", "Cinder_Tyrant", "elemental"), ("boss", "StormCaller", "elemental")]
    creatures = [("wolf", "beast"), ("spider", "beast"), ("goblin", "goblin"),
                 ("troll", "giant"), ("wraith", "undead"), ("boar", "beast"), ("bat", "beast"),
                 ("serpent", "beast"), ("golem", "construct"), ("imp", "demon"),
                 ("ogre", "giant"), ("skeleton", "undead"), ("beetle", "beast"),
                 ("harpy", "beast"), ("crab", "beast"), ("slime", "elemental"),
                 ("toad", "beast"), ("lizardman", "lizardfolk"), ("bear", "beast"),
                 ("moth", "beast")]
    prefixes = ["cave", "marsh", "ash", "frost", "dune", "thorn", "grave", "storm", "moss", "cinder"]
    for prefix in prefixes:
        for creature, race in creatures:
            npcs.append(("monster", f"{prefix}_{creature}", race))
    return npcs


def npc_lines():
    npcs = npc_names()
    assert len(npcs) == 300, len(npcs)
    assert len({name for _, name, _ in npcs}) == 300
    ids = mixed_ids(300, [7, 12, 88, 305, 2031])
    town_races = ["human", "human", "elf", "dwarf", "orc", "halfling"]
    lines = []
    for (cls, name, race), npc_id in zip(npcs, ids):
        level = rng.randint(1, 20) if cls == "citizen" else \
            rng.randint(60, 85) if cls == "boss" else rng.randint(1, 75)
        race = race or rng.choice(town_races)
        hp = level * rng.randint(40, 60) + 80
        mp = level * rng.randint(15, 30) + 30
        exp = level * level * rng.randint(8, 14) if cls in ("monster", "boss") else 0
        sp = exp // rng.randint(9, 12)
        fields = ["npc_begin", cls, str(npc_id), f"[{name}]", f"level={level}",
                  f"hp={hp}", f"mp={mp}", f"exp={exp}", f"sp={sp}", f"race={race}",
                  f"attack={level * 3 + rng.randint(5, 25)}",
                  f"defence={level * 2 + rng.randint(10, 40)}",
                  f"walk_speed={rng.choice([40, 50, 60, 80])}",
                  f"aggressive={1 if cls in ('monster', 'boss') and rng.random() < 0.6 else 0}"]
        if cls == "boss":
            fields.append("respawn=86400")
        fields.append("npc_end")
        lines.append("\t".join(fields))
    rng.shuffle(lines)
    return lines


# ---------------------------------------------------------------- pages

def page(title, *body):
    return ["<html><body>", f"{title}<br>"] + list(body) + ["</body></html>"]


PAGES = {
    "harbor_ferryman001.htm": page(
        "Ferryman Tobin:",
        "Wind is fair and the tide is turning. Where are you bound, traveller?<br>",
        '<a href="choice?topic=1&option=0">Ask about the crossings</a><br>',
        '<a href="choice?topic=3&option=0">Buy supplies for the road</a><br>',
        '<a href="choice?topic=4&option=0">Ask if there is work</a>'),
    "harbor_ferryman002.htm": page(
        "Ferryman Tobin:",
        "The bay is no place for a greenhorn. Come back when the gate warden",
        "says you can hold your own."),
    "harbor_ferryman003.htm": page(
        "Ferryman Tobin:",
        "A seat on my boat costs coin or a ferry token, friend. You have neither."),
    "harbor_ferryman_Routes.htm": page(
        "Ferryman Tobin:",
        "Three crossings today. The Isle of Gulls costs extra after dark.<br>",
        '<a href="choice?topic=2&option=0">Saltmere Docks</a><br>',
        '<a href="choice?topic=2&option=1">Whitereed Landing</a><br>',
        '<a href="choice?topic=2&option=2">Isle of Gulls</a>'),
    "harbor_ferryman_shop.html": page(
        "Ferryman Tobin:",
        "Rations, oil and a scroll or two. Nothing fancy."),
    "grove_herbalist001.htm": page(
        "Herbalist Weyla:",
        "Mind the sunpetals, they bruise easily. Did Tobin send you for the satchel?<br>",
        '<a href="grove_herbalist002.htm">Take the herbal satchel</a>'),
    "grove_herbalist002.htm": page(
        "Herbalist Weyla:",
        "Carry it to the ferry and do not let it get wet."),
    "gate_warden001.htm": page(
        "Warden Hulgar:",
        "Papers, or a reason. The road past the gate is thick with cave wolves."),
}


# ---------------------------------------------------------------- script

# Written with four spaces per level here; turned into tabs on output.
SCRIPT = r'''
/*
Ferryman at the harbor: carries players across the bay,
sells supplies and sends newcomers on the herbalist's errand.
*/
class harbor_ferryman : citizen
{
parameter:
    string fnHi = "harbor_ferryman001.htm";
    string fnTooYoung = "harbor_ferryman002.htm";
    string fnNoFare = "harbor_ferryman003.htm";
    string fnRoutes = "harbor_ferryman_Routes.htm";
    string fnShop = "harbor_ferryman_shop.html";
    int min_level = 8;
    int fare = 120;
    float night_surcharge = 1.5;

property:
    // name; x; y; z; base fare
    TelPosList Crossings = {
        {"Saltmere Docks"; -14820; 52310; -3410; 120};
        {"Whitereed Landing"; 20455; 61030; -2980; 180};
        {"Isle of Gulls"; 8120; 74550; -3600; 300}
    };
    BuySellList SellList = {
        {@ferry_token; 0; 0; 0};
        {@travel_ration; 0; 0; 0};
        {@lantern_oil; 0; 0; 0};
        {@lesser_mending_draught; 0; 0; 0};
        {@Scroll_of_Returning; 0; 0; 0}
    };

handler:
    EventHandler SPAWNED()
    {
        SpawnHelper(myself, @harbor_deckhand);
    }

    EventHandler TALKED(talker)
    {
        if (talker.level < min_level) {
            ShowPage(talker, fnTooYoung);
            return;
        }
        // The errand runs before the crossings.
        if (CountItem(talker, @herbal_satchel) > 0) {
            TakeItem(talker, @herbal_satchel, 1);
            GiveItem1(talker, @ferry_token, 2);
            Say(myself, "Weyla's herbs, at last. Two crossings on the house.");
        }
        ShowPage(talker, fnHi);
    }

    EventHandler CHOICE_MADE(talker, topic, choice)
    {
        int price;
        int tokens;
        float rate = 1.0;

        select (topic) {
            case 1:
                ShowPage(talker, fnRoutes);
                break;
            case 2:
                if (IsNight()) {
                    rate = night_surcharge;
                }
                price = Crossings[choice].fare * rate;
                if (price < fare) {
                    price = fare;
                }
                tokens = CountItem(talker, @ferry_token);
                if (tokens > 0) {
                    TakeItem(talker, @ferry_token, 1);
                } else if (talker.gold >= price) {
                    TakeGold(talker, price);
                } else {
                    ShowPage(talker, fnNoFare);
                    break;
                }
                Teleport(talker, Crossings, choice);
                break;
            case 3:
                OpenShop(talker, SellList, fnShop);
                break;
            case 4:
                // Sent on to the herbalist once; a second visit is wasted.
                if (talker.quest_step == 0) {
                    talker.quest_step = 1;
                    ShowPage(talker, "grove_herbalist001.htm");
                }
                break;
        }
    }

    EventHandler ATTACKED(attacker, damage)
    {
        int i;
        int called = 0;
        CallHelper(myself, @harbor_deckhand, attacker);
        /* One warden per 50 points of the blow, three at most. */
        for (i = 0; i < 3; i++) {
            if (damage < 50 * (i + 1)) {
                break;
            }
            if (IsBusy(@gate_warden, i)) {
                continue;
            }
            CallHelper(myself, @gate_warden, attacker);
            called = called + 1;
        }
        while (myself.hp < myself.max_hp / 4) {
            if (UseItem(myself, @lesser_mending_draught) == 0) {
                break;
            }
        }
        if (called == 0) {
            Say(myself, "Off my boat, you bilge rat!");
        }
    }
}
'''


def script_lines():
    lines = []
    for line in SCRIPT.strip("\n").split("\n"):
        spaces = len(line) - len(line.lstrip(" "))
        assert spaces % 4 == 0, line
        lines.append("\t" * (spaces // 4) + line[spaces:])
    return lines


def check_names(lines, items, npcs):
    # Every @name and page the script mentions exists in the sample data.
    text = "\n".join(lines)
    for name in re.findall(r"@(\w+)", text):
        assert name in items or name in npcs, name
    for name in re.findall(r'"(\w+\.html?)"', text):
        assert name in PAGES, name


def main():
    items = item_lines()
    npcs = npc_lines()
    write_utf16(os.path.join(HERE, "ItemData.txt"), items)
    write_utf16(os.path.join(HERE, "NPCData.txt"), npcs)
    for name, body in PAGES.items():
        write_utf16(os.path.join(HERE, "html", name), body)
    script = script_lines()
    check_names(script,
                {line.split("\t")[3][1:-1] for line in items},
                {line.split("\t")[3][1:-1] for line in npcs})
    write_utf16(os.path.join(HERE, "sample_script.txt"), script)


if __name__ == "__main__":
    main()
