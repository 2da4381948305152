#!/usr/bin/env python3
"""Checks that each test program's sources compile as one unit, as the CI builds batch them.

The CI builds (WG_UNITY_TESTS) compile a test program's sources eight to a unit, and which
sources share a unit shifts as sources are added. A name local to one source (in its anonymous
namespace) that another source of the program also defines, or that hides a name a later header
uses, breaks the unit. This compiles every program's sources together, syntax only, with the
flags of a configured build, and shows what clashes.

  scripts/check-test-batches.py [--build build/default] [--jobs 2] [program...]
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


def programs(build):
    """Each test program's sources in build order, and one of its compile commands."""
    sources = collections.OrderedDict()
    commands = {}
    for entry in json.load(open(os.path.join(build, 'compile_commands.json'))):
        found = re.search(r' -o \S*CMakeFiles/(\w+)\.dir/', entry['command'])
        if not found or not entry['file'].startswith(os.path.join(ROOT, 'Tests') + os.sep):
            continue
        name = found.group(1)
        if name == 'wg_test_framework' or '/Unity/' in entry['file']:
            continue
        sources.setdefault(name, []).append(entry['file'])
        commands[name] = (entry['directory'], entry['command'])
    return sources, commands


def check(name, files, command, scratch):
    """Compiles one program's sources as one unit; answers the compiler's complaints."""
    directory, line = command
    unit = os.path.join(scratch, name + '.cpp')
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
    parser.add_argument('program', nargs='*')
    options = parser.parse_args()
    sources, commands = programs(options.build)
    names = options.program or sorted(sources, key=lambda n: -len(sources[n]))
    failed = 0
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        jobs = {n: pool.submit(check, n, sources[n], commands[n], scratch) for n in names}
        for name in names:
            code, lines = jobs[name].result()
            if code != 0:
                failed += 1
                print(f'{name}: does not compile as one unit')
                print('\n'.join(lines[:40]))
    print(f'check-test-batches: {len(names)} programs, {failed} with clashes')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
