#!/usr/bin/env python3
"""The host's own headers are included by their path from host/ ("autoplay/PlayLog.h"),
never by a path from the repository ("host/...") or from the including file's folder.

usage: check_host_includes.py REPO_DIR
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def check(repo):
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
    errors = check(os.path.realpath(sys.argv[1]))
    for error in errors:
        print(error)
    if errors:
        return 1
    print("host: every own header is included by its path from host/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
