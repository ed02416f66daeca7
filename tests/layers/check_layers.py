#!/usr/bin/env python3
"""Checks the game's layers as src/CMakeLists.txt declares them (the build writes them to
layers.txt): each layer links only layers below it in ORDER, every source belongs to exactly
one layer, an include that crosses layers follows a direct link, every link is used, and a
link is PUBLIC exactly when a header of the layer includes the other's headers.

usage: check_layers.py SOURCE_DIR LAYERS_TXT
"""
import os
import re
import sys

# From the bottom up: a layer may use only the layers before it.
ORDER = [
    "mirel_framework",
    "mirel_data",
    "mirel_common",
    "mirel_app",
    "mirel_platform",
    "mirel_home_core",
    "mirel_actors",
    "mirel_script",
    "mirel_details",
    "mirel_scenes",
    "mirel_game",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(path):
    layers = {}
    with open(path, encoding="utf-8") as manifest:
        for line in manifest:
            if not line.strip():
                continue
            name, links, interface, sources = line.rstrip("\n").split("|")
            layers[name] = {
                "links": set(links.split(";")),
                "public": {x for x in interface.split(";") if not x.startswith("$<LINK_ONLY:")},
                "sources": [s for s in sources.split(";") if s],
            }
    return layers


def check(src_dir, layers):
    errors = []
    rank = {name: i for i, name in enumerate(ORDER)}
    for name in layers:
        if name not in rank:
            errors.append(f"{name}: a layer missing from the order table")
    owner = {}
    for name, layer in layers.items():
        for source in layer["sources"]:
            rel = os.path.relpath(source, src_dir)
            if rel in owner:
                errors.append(f"{rel}: in both {owner[rel]} and {name}")
            owner[rel] = name
    for root, _, files in os.walk(src_dir):
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), src_dir)
            if f.endswith((".cpp", ".h")) and rel not in owner:
                errors.append(f"{rel}: in no layer")

    for name, layer in layers.items():
        for link in layer["links"] & set(rank):
            if rank.get(name, -1) <= rank[link]:
                errors.append(f"{name} links {link}, which is not below it")

    used = {name: set() for name in layers}
    from_headers = {name: set() for name in layers}
    for rel, name in sorted(owner.items()):
        with open(os.path.join(src_dir, rel), encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                sibling = os.path.normpath(os.path.join(os.path.dirname(rel), included))
                target = owner.get(included, owner.get(sibling))
                if target is None or target == name:
                    continue
                if target not in layers[name]["links"]:
                    errors.append(f"{rel}:{number}: includes {included} of {target}, "
                                  f"which {name} does not link")
                used[name].add(target)
                if rel.endswith(".h"):
                    from_headers[name].add(target)

    for name, layer in layers.items():
        for link in sorted(layer["links"] & set(layers)):
            if link not in used[name]:
                errors.append(f"{name} links {link} but includes nothing of it")
            elif link in from_headers[name] and link not in layer["public"]:
                errors.append(f"{name}'s headers include {link}: the link must be PUBLIC")
            elif link not in from_headers[name] and link in layer["public"]:
                errors.append(f"{name} links {link} PUBLIC, but only its sources use it: PRIVATE")
    return errors


def main():
    src_dir, manifest = sys.argv[1], sys.argv[2]
    errors = check(os.path.realpath(src_dir), read_layers(manifest))
    for error in errors:
        print(error)
    if errors:
        return 1
    print("layers: every include follows the declared links, downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
