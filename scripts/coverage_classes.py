#!/usr/bin/env python3
"""Reads the coverage counters of a build and a list of classes ("component NAME" or "state NAME" a line), and
prints which classes ran none of their code: no constructor, no member function. Usage: BUILD_DIR TYPES_FILE"""
import collections
import json
import os
import subprocess
import sys


def executed_functions(build_dir):
    """The demangled names of every function that ran at least once."""
    by_folder = collections.defaultdict(list)
    for root, _, files in os.walk(build_dir):
        for name in files:
            if name.endswith('.gcda'):
                by_folder[root].append(name)
    ran = set()
    for folder, names in by_folder.items():
        # gcov writes one JSON document a line for the files it is given.
        output = subprocess.run(['gcov', '--json-format', '--stdout', '--demangled-names', *names], cwd=folder,
                                check=True, capture_output=True, text=True).stdout
        for line in output.splitlines():
            if not line.startswith('{'):
                continue
            for source in json.loads(line)['files']:
                for function in source.get('functions', []):
                    if function['execution_count'] > 0:
                        ran.add(function['demangled_name'])
    return ran


def without_template_arguments(name):
    """A member of a template's instance counts for the template: 'Foo<int>::Bar' gives 'Foo::Bar'."""
    kept, depth = [], 0
    for char in name:
        if char == '<':
            depth += 1
        elif char == '>':
            depth -= 1
        elif depth == 0:
            kept.append(char)
    return ''.join(kept)


# What every described class runs when the program starts, whether content builds it or not.
DESCRIPTION = {'DescribeType', 'DescribeState', 'StaticType', 'GetType'}


def owner_of(function):
    """'Ship::OnHit(float)' gives 'Ship'; 'GameManager::state_Ask::Enter()' gives 'GameManager::state_Ask'."""
    name = function.replace('(anonymous namespace)::', '').split('(', 1)[0]
    # A return type before the name ends at the last space outside template arguments.
    depth = 0
    for index, char in enumerate(name):
        if char == '<':
            depth += 1
        elif char == '>':
            depth -= 1
        elif char == ' ' and depth == 0:
            name = name[index + 1:]
            break
    depth = 0
    for index in range(len(name) - 1, 0, -1):
        char = name[index]
        if char == '>':
            depth += 1
        elif char == '<':
            depth -= 1
        elif depth == 0 and name.startswith('::', index - 1):
            if name[index + 1:] in DESCRIPTION:
                return ''
            return without_template_arguments(name[:index - 1])
    return ''


def main():
    build_dir, types_file = sys.argv[1], sys.argv[2]
    owners = {owner_of(function) for function in executed_functions(build_dir)}
    kinds = collections.defaultdict(list)
    for line in open(types_file, encoding='utf-8'):
        kind, name = line.split()
        kinds[kind].append(name)
    for kind, names in sorted(kinds.items()):
        unreached = [name for name in names if name not in owners]
        print(f'{kind}s: {len(names) - len(unreached)} of {len(names)} reached')
        for name in unreached:
            print(f'  not reached: {name}')


if __name__ == '__main__':
    main()
