#!/usr/bin/env bash
# Fails when a C++ source includes a header from a layer it must not depend on, listing each
# offending file:line. Tolerated pairs being removed live in scripts/layer-exceptions.txt.
#   --current   print today's violations in the form of layer-exceptions.txt and exit 0
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import os
import re
import subprocess
import sys

# Who may include whom. One line per layer: the folder, then the folders it may include.
# A file belongs to the layer with the longest matching folder and may always include its own
# layer. "*" allows every layer; "!folder" then takes one away again.
# A tests/ folder may include what its layer may, plus game/testing/ (the shared fakes); what lies
# in a tests/ folder is test support, which only tests may include.
# The client's windows seat computer players in local games, so client/ui may use game/ai as the
# server does.
RULES = """
base            :
game/model      : base
game/formats    : game/model base
game/editor     : game/model base
game/rules      : game/model base
game/play       : game/rules game/formats game/model protocol base
game/ai         : game/play game/rules game/formats game/model protocol base
game/testing    : game/play game/rules game/formats game/model protocol base
protocol        : game/model base
client/net      : protocol game/play game/formats game/model base
client/pictures : base
client/audio    : base
client/ui       : client/net client/pictures client/audio game/ai game/play game/editor game/rules game/formats game/model protocol base
client/app      : client/ui client/net client/pictures client/audio game/ai game/play game/editor game/rules game/formats game/model protocol base platform
server          : protocol game/ai game/rules game/formats game/model base
archive         : base
platform        : base
setup           : archive platform base
patch           : archive platform base
tools           : * !client/ui !client/app
bench           : * !client/ui !client/app
fuzz            : * !client/ui !client/app
"""

EXCEPTIONS_FILE = "scripts/layer-exceptions.txt"
TEST_SUPPORT = "game/testing"


def parse_rules(text):
    rules = {}
    for line in text.strip().splitlines():
        layer, _, allowed = line.partition(":")
        rules[layer.strip()] = allowed.split()
    return rules


def under(path, folder):
    return path == folder or path.startswith(folder + "/")


def layer_of(path, rules):
    matches = [layer for layer in rules if under(path, layer)]
    return max(matches, key=len) if matches else None


def may_include(layer, target, rules, in_tests):
    if target == layer:
        return True
    if in_tests and target == TEST_SUPPORT:
        return True
    allowed = rules[layer]
    if "*" in allowed:
        return "!" + target not in allowed
    return target in allowed


def resolve(includer, name, tree):
    # The compiler looks beside the including file first, then on the include path: the root,
    # client/, and the folders above the file (tools and tests add their parents).
    here = os.path.dirname(includer)
    bases = [here, "", "client"]
    while here:
        here = os.path.dirname(here)
        bases.append(here)
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name))
        if candidate in tree:
            return candidate
    return None


def read_exceptions():
    pairs = {}
    if not os.path.exists(EXCEPTIONS_FILE):
        return pairs
    with open(EXCEPTIONS_FILE, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            source, arrow, include = line.partition(" -> ")
            if not arrow:
                sys.exit(f"{EXCEPTIONS_FILE}:{number}: expected 'file -> include'")
            pairs[(source.strip(), include.strip())] = number
    return pairs


def main(argv):
    rules = parse_rules(RULES)
    tree = set(subprocess.run(["git", "ls-files"], capture_output=True, text=True,
                              check=True).stdout.splitlines())
    sources = sorted(p for p in tree if p.endswith((".cpp", ".h")))
    include_re = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

    errors, violations = [], []
    for source in sources:
        layer = layer_of(source, rules)
        if layer is None:
            errors.append(f"{source}: no layer in the table of scripts/check-layers.sh")
            continue
        # Tests, the shared fakes themselves and benchmarks may use the fakes.
        in_tests = ("/tests/" in "/" + source or under(source, TEST_SUPPORT) or source.startswith("bench/")
                    or "/bench/" in source)
        with open(source, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = include_re.match(line)
                if not m:
                    continue
                target = resolve(source, m.group(1), tree)
                if target is None:
                    continue  # not ours: generated, system or a library
                target_layer = layer_of(target, rules)
                if target_layer is None:
                    continue  # e.g. a header under data/; only the table's folders are layered
                test_support = "/tests/" in "/" + target or under(target, TEST_SUPPORT)
                if (test_support and not in_tests) or not may_include(layer, target_layer, rules,
                                                                      in_tests):
                    violations.append((source, number, m.group(1), layer, target_layer))

    if "--current" in argv:
        for source, _, include, _, _ in violations:
            print(f"{source} -> {include}")
        return 0

    exceptions = read_exceptions()
    seen = set()
    for source, number, include, layer, target_layer in violations:
        if (source, include) in exceptions:
            seen.add((source, include))
            continue
        errors.append(f"{source}:{number}: #include \"{include}\": {layer} may not include {target_layer}")
    for (source, include), number in sorted(exceptions.items(), key=lambda e: e[1]):
        if (source, include) not in seen:
            errors.append(f"{EXCEPTIONS_FILE}:{number}: {source} -> {include} no longer occurs; "
                          "delete the line")

    if errors:
        print("Layer check failed:", file=sys.stderr)
        for e in errors:
            print("  " + e, file=sys.stderr)
        return 1
    return 0


sys.exit(main(sys.argv[1:]))
PY
