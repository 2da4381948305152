#!/usr/bin/env python3
"""Fails when the build's target graph declares a cycle, or a target links a layer above it.

Reads the graph CMake writes with --graphviz (configuring the given build folder once more):
every edge is one target naming another in target_link_libraries. A cycle among static
libraries only links by repeating them, and it hides a library that calls up. Above that, by name: Console* targets link only the console, Library* targets nothing
of the game, the tools or the tests.

    scripts/check-target-graph.py [--build DIR] [--dot FILE]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]*)"')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')

# Target name prefix and the prefixes it must not link.
FORBIDDEN = [
    ("Console", ("Library", "Game", "Tools", "Tests")),
    ("Library", ("Game", "Tools", "Tests")),
    ("Game", ("Tools", "Tests")),
]


def read_graph(dot_path):
    """Answers {target: set of targets it links}."""
    names, graph = {}, {}
    with open(dot_path, encoding="utf-8") as handle:
        lines = handle.readlines()
    for line in lines:
        match = NODE.match(line)
        if match:
            names[match.group(1)] = match.group(2)
            graph.setdefault(match.group(2), set())
    for line in lines:
        match = EDGE.match(line)
        # A test names itself: its test list is read from its own program after the build.
        if match and match.group(1) != match.group(2):
            graph[names[match.group(1)]].add(names[match.group(2)])
    return graph


def cycles(graph):
    """The strongly connected components of more than one target (Tarjan's algorithm,
    iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def upward_links(graph):
    problems = []
    for target in sorted(graph):
        for prefix, forbidden in FORBIDDEN:
            if not target.startswith(prefix):
                continue
            for linked in sorted(graph[target]):
                if linked.startswith(forbidden):
                    problems.append(f"{target} links {linked}, a layer above it")
    return problems


def write_graph(build_dir, folder):
    dot_path = os.path.join(folder, "targets.dot")
    result = subprocess.run(["cmake", f"--graphviz={dot_path}", "."], cwd=build_dir,
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        print(result.stdout + result.stderr)
        return None
    return dot_path


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build", "default"))
    parser.add_argument("--dot", default=None, help="a graph already written (skips CMake)")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        dot_path = args.dot or write_graph(args.build, folder)
        if dot_path is None:
            return 1
        graph = read_graph(dot_path)
    problems = [f"cycle: {' <-> '.join(component)}" for component in cycles(graph)]
    problems += upward_links(graph)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-target-graph: {len(problems)} problem(s) in {len(graph)} targets")
        return 1
    print(f"check-target-graph: {len(graph)} targets, no cycle, nothing links upward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
