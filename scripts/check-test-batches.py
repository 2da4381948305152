#!/usr/bin/env python3
"""Checks that each test program's sources compile as one unit, as the CI builds batch them.

The CI builds (WG_UNITY_TESTS) compile a test program's sources eight to a unit, and which
sources share a unit shifts as sources are added. A name local to one source (in its anonymous
namespace) that another source of the program also defines, or that hides a name a later header
uses, breaks the unit. This compiles every program's sources together, syntax only, with the
flags of a configured build, and shows what clashes.

With --libraries it checks the code's own targets (libraries, game, tools) instead, which the CI
builds (WG_UNITY_LIBRARIES) also compile eight to a unit: each unit as CMake makes it, the
target's sources in their order, eight at a time. Without targets named, it checks all but those the
top CMakeLists.txt leaves out (WG_UNBATCHED_CODE); name one of those to see what still clashes.
With --programs it also checks the programs' own sources (the game, the tools and demos), which
those builds batch the same way.

  scripts/check-test-batches.py [--build build/default] [--jobs 2] [--libraries] [--programs] [target...]
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# The folders whose targets are not batched with the code's: tests (checked apart), fuzz
# targets and benchmarks.
NOT_CODE = tuple(os.path.join(ROOT, folder) + os.sep for folder in ('Tests', 'Fuzz', 'Benchmarks'))


def programs(build):
    """The names of the build's programs (its linked executables)."""
    text = open(os.path.join(build, 'build.ninja')).read()
    return set(re.findall(r'^build [^:]+: CXX_EXECUTABLE_LINKER__([\w-]+)_\w+ ', text, re.MULTILINE))


def targets(build, libraries, with_programs=False):
    """Each test program's (or code target's) sources in build order, and one of its compile
    commands. The code's programs are left out unless asked for."""
    sources = collections.OrderedDict()
    commands = {}
    left_out = set() if with_programs or not libraries else programs(build)
    for entry in json.load(open(os.path.join(build, 'compile_commands.json'))):
        found = re.search(r' -o \S*CMakeFiles/([\w-]+)\.dir/', entry['command'])
        if not found or '/Unity/' in entry['file'] or not entry['file'].startswith(ROOT + os.sep):
            continue
        in_tests = entry['file'].startswith(NOT_CODE[0])
        if libraries and entry['file'].startswith(NOT_CODE) or not libraries and not in_tests:
            continue
        name = found.group(1)
        if name == 'wg_test_framework' or name in left_out:
            continue
        sources.setdefault(name, []).append(entry['file'])
        commands[name] = (entry['directory'], entry['command'])
    return sources, commands


def unbatched():
    """The code targets the top CMakeLists.txt leaves out of the batches (WG_UNBATCHED_CODE)."""
    found = re.search(r'set\(WG_UNBATCHED_CODE([^)]*)\)', open(os.path.join(ROOT, 'CMakeLists.txt')).read())
    return set(found.group(1).split()) if found else set()


def units(sources, libraries):
    """The units to check: a test program's sources all together, a code target's eight at a
    time as its batches; each named after its target (and its batch)."""
    found = collections.OrderedDict()
    for name, files in sources.items():
        if not libraries:
            found[name] = (name, files)
            continue
        batches = [files[i:i + 8] for i in range(0, len(files), 8)]
        for number, batch in enumerate(batches):
            if len(batch) > 1:
                found[f'{name}#{number}'] = (name, batch)
    return found


def check(name, files, command, scratch):
    """Compiles sources as one unit; answers the compiler's complaints."""
    directory, line = command
    unit = os.path.join(scratch, name.replace('#', '_') + '.cpp')
    with open(unit, 'w') as out:
        out.writelines(f'#include "{f}"\n' for f in files)
    args = shlex.split(line)
    kept = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg in ('-o', '-c'):
            skip = True
        elif not arg.startswith(('-O', '-g', '-Winvalid-pch')):
            kept.append(arg)
    kept += ['-O0', '-fsyntax-only', '-Wno-subobject-linkage', '-c', unit]
    done = subprocess.run(kept, cwd=directory, capture_output=True, text=True)
    lines = [l for l in done.stderr.splitlines()
             if ' error: ' in l or 'previous' in l or 'candidate' in l]
    return done.returncode, lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'default'))
    parser.add_argument('--jobs', type=int, default=2)
    parser.add_argument('--libraries', action='store_true',
                        help="check the code's batches instead of the test programs")
    parser.add_argument('--programs', action='store_true',
                        help="with the code's libraries, check its programs' batches too (implies --libraries)")
    parser.add_argument('target', nargs='*')
    options = parser.parse_args()
    options.libraries = options.libraries or options.programs
    sources, commands = targets(options.build, options.libraries, options.programs)
    left_out = unbatched() if options.libraries else set()
    names = options.target or sorted((n for n in sources if n not in left_out), key=lambda n: -len(sources[n]))
    unknown = [n for n in names if n not in sources]
    if unknown:
        print(f"check-test-batches: no such target here (a program needs --programs): {' '.join(unknown)}")
        return 2
    checked = units({n: sources[n] for n in names}, options.libraries)
    failed = 0
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        jobs = {u: pool.submit(check, u, files, commands[name], scratch)
                for u, (name, files) in checked.items()}
        for unit in checked:
            code, lines = jobs[unit].result()
            if code != 0:
                failed += 1
                print(f'{unit}: does not compile as one unit')
                print('\n'.join(lines[:40]))
    print(f'check-test-batches: {len(checked)} units, {failed} with clashes')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
