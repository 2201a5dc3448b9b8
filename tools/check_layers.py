#!/usr/bin/env python3
"""Checks that the includes in src/ point down the game's layers.

The layers, lowest first (folders on one line form one layer and may include each other):

    platform/        the engine
    framework/       Singleton, SingletonMono, small shared helpers
    data/            save storage, profile and the records kept in it
    skills/          projectiles, beams, effects, battle camera, stage decoration
    fighter/         fighter base, states, movement, hits, animation and sound
    opponent/        the computer fighter and its AI
    ui/ services/    menus, dialogs, widgets; audio manager, ads, remote settings...
    flow/ match/     boot, game manager, modes, tables; match manager, HUD, results
    app/             the binary and its sub-commands

A file may include its own layer and the layers below it. An include that must point up stays only
with a comment saying why, on its line or on the comment lines right above it:

    // Upward include: <why this lower piece must know the higher one>
    #include "match/Hub.h"

Every finding names the file, the line and the include; the exit status is 1 when there is any.
--self-test runs the checker's own cases on throw-away trees.
"""

import argparse
import os
import re
import sys
import tempfile
import unittest

LAYERS = [
    ("platform",),
    ("framework",),
    ("data",),
    ("skills",),
    ("fighter",),
    ("opponent",),
    ("ui", "services"),
    ("flow", "match"),
    ("app",),
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MARKER = re.compile(r"upward include:\s*(.*)", re.IGNORECASE)
# A reason is a few words, not "ok" or "TODO".
MIN_REASON_WORDS = 3


def layer_folder(path, src):
    """The top folder under src/ that path lies in; None when it lies outside src/."""
    rel = os.path.relpath(path, src)
    if rel == os.curdir or rel.startswith(os.pardir + os.sep) or rel == os.pardir:
        return None
    parts = rel.split(os.sep)
    return parts[0] if len(parts) > 1 else None


def resolve(include, bracket, including_file, src):
    """Where the include lands under src/, as the compiler searches (quotes: the file's own folder
    first, then src/); None for headers of other libraries."""
    candidates = []
    if bracket == '"':
        candidates.append(os.path.join(os.path.dirname(including_file), include))
    candidates.append(os.path.join(src, include))
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    # A header that does not exist (yet) but names a layer folder is still judged by that folder.
    first = include.split("/")[0]
    if first in RANK or (bracket == '"' and first == os.pardir):
        return os.path.normpath(candidates[-1] if first in RANK else candidates[0])
    return None


def marker_reason(lines, index):
    """The reason of an "Upward include:" comment on line index or on the comment lines above it;
    None when there is no such comment."""
    line = lines[index]
    if "//" in line:
        found = MARKER.search(line.split("//", 1)[1])
        if found:
            return found.group(1).strip()
    # Look up through the comment block directly above; the marker may start it and the reason
    # continue on the lines below the marker.
    block = []
    i = index - 1
    while i >= 0 and lines[i].lstrip().startswith("//"):
        block.insert(0, lines[i].lstrip()[2:].strip())
        i -= 1
    for start, text in enumerate(block):
        found = MARKER.search(text)
        if found:
            return " ".join([found.group(1).strip()] + block[start + 1 :]).strip()
    return None


def check_file(path, src):
    """Findings for one source file, as "file:line: message" strings."""
    findings = []
    shown = os.path.relpath(path, os.path.dirname(src))
    own = layer_folder(path, src)
    if own not in RANK:
        return [f"{shown}:1: src/{own}/ is in no layer; add it to LAYERS in tools/check_layers.py"]
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError as e:
        return [f"{shown}:1: cannot be read: {e.strerror}"]
    for index, line in enumerate(lines):
        found = INCLUDE.match(line)
        if not found:
            continue
        bracket, include = found.group(1), found.group(2).strip()
        quoted = f'"{include}"' if bracket == '"' else f"<{include}>"
        where = f"{shown}:{index + 1}: includes {quoted}"
        target = resolve(include, bracket, path, src)
        if target is None:
            continue  # another library's header
        other = layer_folder(target, src)
        if other is None:
            findings.append(f"{where}: it lies outside src/")
            continue
        if other not in RANK:
            findings.append(f"{where}: src/{other}/ is in no layer; add it to LAYERS in tools/check_layers.py")
            continue
        reason = marker_reason(lines, index)
        upward = RANK[other] > RANK[own]
        if upward and reason is None:
            findings.append(
                f"{where}: {own}/ may not include {other}/, a higher layer; declare an interface "
                f"in {own}/ that {other}/ implements, or say why on the line above "
                f'("// Upward include: ...")'
            )
        elif upward and len(reason.split()) < MIN_REASON_WORDS:
            findings.append(f'{where}: the "Upward include:" comment should say why ("{reason}" is too short)')
        elif not upward and reason is not None:
            findings.append(f'{where}: points down, yet it is marked "Upward include:"; drop the comment')
    return findings


def check_tree(src):
    findings = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                findings.extend(check_file(os.path.join(folder, name), src))
    return findings


class CheckerCases(unittest.TestCase):
    """The checker on small trees: each case writes the files it lists and expects the findings
    whose text contains the given pieces (none: the tree is clean)."""

    CASES = [
        ("an include of a lower layer passes",
         {"fighter/A.h": '#include "skills/B.h"\n', "skills/B.h": ""}, []),
        ("folders of one layer may include each other",
         {"flow/A.cpp": '#include "match/B.h"\n', "match/B.h": '#include "flow/C.h"\n', "flow/C.h": ""}, []),
        ("an upward include is named with its file, line and include",
         {"skills/A.cpp": '#include "skills/A.h"\n\n#include "fighter/B.h"\n', "skills/A.h": "",
          "fighter/B.h": ""},
         [['src/skills/A.cpp:3: includes "fighter/B.h"', "skills/ may not include fighter/"]]),
        ("framework may include only platform",
         {"framework/A.h": '#include "data/B.h"\n', "data/B.h": ""},
         [['src/framework/A.h:1: includes "data/B.h"']]),
        ("an upward include with its reason above passes",
         {"data/A.cpp": '// Upward include: the old save format names the match\'s boost ids.\n'
                        '#include "match/B.h"\n', "match/B.h": ""}, []),
        ("a reason may continue on the comment lines below the marker",
         {"data/A.cpp": "// Upward include:\n// the old save format names the match's boosts.\n"
                        '#include "match/B.h"\n', "match/B.h": ""}, []),
        ("a reason on the include's own line passes",
         {"data/A.cpp": '#include "match/B.h"  // upward include: read only by the save tool\n',
          "match/B.h": ""}, []),
        ("a marker without a reason does not excuse the include",
         {"data/A.cpp": '// Upward include: ok\n#include "match/B.h"\n', "match/B.h": ""},
         [['src/data/A.cpp:2: includes "match/B.h"', "too short"]]),
        ("a marker two lines above, past a blank line, does not count",
         {"data/A.cpp": '// Upward include: the old save format names them.\n\n#include "match/B.h"\n',
          "match/B.h": ""},
         [["src/data/A.cpp:3:", "may not include match/"]]),
        ("a marker on an include that points down is stale",
         {"match/A.cpp": '// Upward include: once needed by the old hub.\n#include "data/B.h"\n',
          "data/B.h": ""},
         [["src/match/A.cpp:2:", "points down"]]),
        ("a relative include is judged by where it lands",
         {"skills/x/A.cpp": '#include "../../fighter/B.h"\n', "fighter/B.h": ""},
         [['src/skills/x/A.cpp:1: includes "../../fighter/B.h"', "may not include fighter/"]]),
        ("a header beside the file is its own layer",
         {"skills/x/A.cpp": '#include "A.h"\n', "skills/x/A.h": ""}, []),
        ("angle brackets naming a layer are checked too",
         {"platform/A.cpp": "#include <skills/B.h>\n", "skills/B.h": ""},
         [["src/platform/A.cpp:1: includes <skills/B.h>", "platform/ may not include skills/"]]),
        ("a missing header is judged by the folder it names",
         {"platform/A.cpp": '#include "app/Gone.h"\n'}, [["src/platform/A.cpp:1:"]]),
        ("other libraries' headers are not judged",
         {"platform/A.cpp": '#include <SDL.h>\n#include "nlohmann/json.hpp"\n#include <vector>\n'}, []),
        ("a folder in no layer is reported",
         {"samples/A.cpp": '#include "platform/B.h"\n', "platform/B.h": ""},
         [["src/samples/A.cpp:1:", "src/samples/ is in no layer"]]),
        ("a commented-out include is not an include",
         {"platform/A.cpp": '// #include "app/B.h"\n', "app/B.h": ""}, []),
    ]

    def test_cases(self):
        for name, files, expected in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                src = os.path.join(root, "src")
                for rel, text in files.items():
                    path = os.path.join(src, rel)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
                findings = check_tree(src)
                self.assertEqual(len(findings), len(expected), "\n".join(findings))
                for finding, pieces in zip(findings, expected):
                    for piece in pieces:
                        self.assertIn(piece, finding)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    default_src = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "src")
    parser.add_argument("--src", default=os.path.normpath(default_src), help="the source tree (default: src/)")
    parser.add_argument("--self-test", action="store_true", help="run the checker's own cases")
    args = parser.parse_args()
    if args.self_test:
        result = unittest.main(argv=[sys.argv[0]], exit=False, verbosity=1).result
        return 0 if result.wasSuccessful() else 1
    if not os.path.isdir(args.src):
        print(f"check_layers: {args.src} is not a folder", file=sys.stderr)
        return 1
    findings = check_tree(os.path.abspath(args.src))
    for finding in findings:
        print(finding)
    if findings:
        print(f"check_layers: {len(findings)} include(s) against the layers", file=sys.stderr)
        return 1
    print("check_layers: every include in src/ points down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
