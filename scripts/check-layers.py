#!/usr/bin/env python3
"""Fails when a quoted #include reaches up a layer.

The layers, bottom first: the console stand-ins; the foundation (memory, platform, threads,
debug, strings and other utilities, objects, smart pointers, math); the engine (files, XML, the
serializers, graphics, sound, menus and the other library folders, the file layer lowest); the
program (the program object, the game elements, the entry point); the game; and above all the
tools, tests, benchmarks and fuzzers. A file may include its own layer and the ones below.
Every library folder is named below: a new one fails until it is given its layer.
A wrong-way include that the design itself needs is listed, with its reason, in
scripts/layers-allow.txt ("from-file to-header  # why"); an entry without its reason, or one
that matches nothing, fails too, so the list only ever shrinks.

    scripts/check-layers.py [--root DIR] [--allow FILE]
"""

import argparse
import os
import re
import sys

# (folder prefix, rank, layer name). The longest matching prefix decides; a file may include
# any header of the same or a lower rank. "Library/" alone holds only the root folder's own
# files (the configuration read at start-up and the types it shares). Inside the engine the file layer, XML and the
# serializers come first: everything else in the engine reads through them. Inside the program
# the game elements come first (the casts create them, the program object drives them), and
# the entry point, which runs the program object, last.
LAYERS = [
    ("Console/", 0, "console"),
    ("Library/Memory/", 10, "foundation"),
    ("Library/Platform/", 10, "foundation"),
    ("Library/Threads/", 10, "foundation"),
    ("Library/Debug/", 10, "foundation"),
    ("Library/Util/", 10, "foundation"),
    ("Library/Base/", 10, "foundation"),
    ("Library/SmartPtr/", 10, "foundation"),
    ("Library/Math/", 10, "foundation"),
    ("Library/File/", 20, "engine (files)"),
    ("Library/Xml/", 21, "engine (XML)"),
    ("Library/Serialization/", 22, "engine (serializers)"),
    ("Library/", 25, "engine"),
    ("Library/Streaming/", 25, "engine"),
    ("Library/Graphics/", 25, "engine"),
    ("Library/Sound/", 25, "engine"),
    ("Library/AnimationSystem/", 25, "engine"),
    ("Library/Gr2Reader/", 25, "engine"),
    ("Library/GrannyKit/", 25, "engine"),
    ("Library/Curves/", 25, "engine"),
    ("Library/Menu/", 25, "engine"),
    ("Library/PopupMessage/", 25, "engine"),
    ("Library/ParticleSystem/", 25, "engine"),
    ("Library/Message/", 25, "engine"),
    ("Library/Collision/", 25, "engine"),
    ("Library/Input/", 25, "engine"),
    ("Library/Text/", 25, "engine"),
    ("Library/GameElements/", 30, "program (game elements)"),
    ("Library/Main/", 31, "program"),
    ("Library/Platform/wii/", 32, "program (entry point)"),
    ("Game/", 40, "game"),
    ("Tools/", 50, "tools and tests"),
    ("Tests/", 50, "tools and tests"),
    ("Benchmarks/", 50, "tools and tests"),
    ("Fuzz/", 50, "tools and tests"),
]

# Only the layers that something sits above need reading.
SCANNED = ("Console", "Library", "Game")
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer entry of a path, or None outside every layer. A file in a library folder
    that no entry names is in none either (see unplaced)."""
    if unplaced(path):
        return None
    best = None
    for prefix, rank, name in LAYERS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, rank, name)
    return best


def unplaced(path):
    """True for a file in a sub-folder of Library/ that no layer names."""
    parts = path.split("/")
    if len(parts) < 3 or parts[0] != "Library":
        return False
    return not any(prefix == f"Library/{parts[1]}/" for prefix, _, _ in LAYERS)


def read_allow_list(path):
    """Answers {(from, to): line number} and a list of malformed lines."""
    entries, malformed = {}, []
    if not os.path.exists(path):
        return entries, malformed
    with open(path, encoding="utf-8") as handle:
        for number, raw in enumerate(handle, 1):
            text, hash_mark, reason = raw.partition("#")
            text = text.strip()
            if not text:
                continue
            fields = text.split()
            if len(fields) != 2 or not hash_mark or not reason.strip():
                malformed.append(f"{path}:{number}: expected \"from-file to-header  # why\"")
                continue
            entries[(fields[0], fields[1])] = number
    return entries, malformed


def resolve(root, source, header):
    """The include as a path from the root: project includes name it from the root; a bare
    name beside the including file is taken from there."""
    if os.path.exists(os.path.join(root, header)):
        return os.path.normpath(header)
    beside = os.path.normpath(os.path.join(os.path.dirname(source), header))
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return None


def sources(root):
    for top in SCANNED:
        for folder, folders, files in os.walk(os.path.join(root, top)):
            folders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def check(root, allow_path):
    entries, problems = read_allow_list(allow_path)
    used = set()
    for source in sources(root):
        if unplaced(source):
            problems.append(f"{source}: its folder is in no layer; name it in LAYERS "
                            "(scripts/check-layers.py)")
            continue
        own = layer_of(source)
        if own is None:
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as handle:
            for number, line in enumerate(handle, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = resolve(root, source, match.group(1))
                target = layer_of(header) if header else None
                if target is None or target[1] <= own[1]:
                    continue
                if (source, header) in entries:
                    used.add((source, header))
                    continue
                problems.append(f"{source}:{number}: includes \"{header}\": "
                                f"{own[2]} reaches up to {target[2]}")
    for (source, header), number in sorted(entries.items(), key=lambda item: item[1]):
        if (source, header) not in used:
            problems.append(f"{allow_path}:{number}: {source} no longer includes {header} "
                            "across a layer; remove the entry")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--allow", default=None,
                        help="the allow-list (default: scripts/layers-allow.txt under the root)")
    args = parser.parse_args()
    allow_path = args.allow or os.path.join(args.root, "scripts", "layers-allow.txt")
    problems = check(args.root, allow_path)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) cross a layer the wrong way")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
