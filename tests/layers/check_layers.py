#!/usr/bin/env python3
"""Checks how the sources include each other.

check_layers.py layers SOURCE_DIR LAYERS_TXT
    the game's layers as src/CMakeLists.txt declares them (the build writes them to
    layers.txt): each layer links only layers below it in ORDER, every source belongs to
    exactly one layer, an include that crosses layers follows a direct link, every link is
    used, and a link is PUBLIC exactly when a header of the layer includes the other's headers.
check_layers.py host-includes REPO_DIR
    the host's own headers are included by their path from host/ ("autoplay/PlayLog.h"),
    never by a path from the repository ("host/...") or from the including file's folder.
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


def check_layers(src_dir, layers):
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


def check_host_includes(repo):
    host = os.path.join(repo, "host")
    src = os.path.join(repo, "src")
    errors = []
    for root, _, files in os.walk(host):
        for f in sorted(files):
            if not f.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, f)
            with open(path, encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    from_host = os.path.exists(os.path.join(host, included))
                    elsewhere = any(os.path.exists(os.path.join(base, included)) for base in (repo, src))
                    if included.startswith("host/") or not (from_host or elsewhere):
                        errors.append(f"{os.path.relpath(path, repo)}:{number}: \"{included}\" "
                                      "is not a path from host/")
    return errors


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "layers":
        errors = check_layers(os.path.realpath(sys.argv[2]), read_layers(sys.argv[3]))
        done = "layers: every include follows the declared links, downward"
    elif len(sys.argv) == 3 and sys.argv[1] == "host-includes":
        errors = check_host_includes(os.path.realpath(sys.argv[2]))
        done = "host: every own header is included by its path from host/"
    else:
        print(__doc__)
        return 2
    for error in errors:
        print(error)
    if errors:
        return 1
    print(done)
    return 0


if __name__ == "__main__":
    sys.exit(main())
