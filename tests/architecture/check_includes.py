#!/usr/bin/python3
"""Checks the #include "..." lines of src/: no cycle between files (a .h and its .cpp count as one
file), and no include from one folder into another that the Directions of docs/architecture.md
do not allow. Prints one line a problem and exits 1 when there is any, 0 when there is none.

Usage: check_includes.py SRC_DIR ARCHITECTURE_MD

The directions are the first fenced block after the heading "Directions": one line a folder,
"folder -> target, target", where a target is a folder of src/ or one file of it ("platform/api.h"),
"-> (nothing)" allows no other folder, a line that starts with a space goes on with the targets of
the line before, and words in parentheses are comments. Several folders may share a line
("a, b -> c"). A subfolder is a folder of its own: it may include its parent only when its line
says so. Every folder of src/ that holds a .h or .cpp file needs a line.
"""

import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
HEADING = re.compile(r'^#+\s+Directions\s*$')
SOURCE_ENDINGS = ('.h', '.cpp')


def node_of(path):
    """The node of the include graph a file belongs to: a .h and its .cpp are one."""
    for ending in SOURCE_ENDINGS:
        if path.endswith(ending):
            return path[:-len(ending)]
    return path


def folder_of(path):
    return os.path.dirname(path)


def read_tree(src):
    """Every file of src (paths relative to it, with '/'), and the quoted includes of each .h and
    .cpp file as (line number, included text)."""
    files = set()
    includes = {}
    for folder, _, names in os.walk(src):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')
            files.add(path)
            if not name.endswith(SOURCE_ENDINGS):
                continue
            found = []
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as text:
                for number, line in enumerate(text, start=1):
                    match = INCLUDE.match(line)
                    if match:
                        found.append((number, match.group(1)))
            includes[path] = found
    return files, includes


def resolve(files, including, text):
    """The file of src an include names, looked for beside the including file first and then from
    src itself, as the compiler looks; None when it names no file of src."""
    beside = os.path.normpath(os.path.join(folder_of(including), text)).replace(os.sep, '/')
    for candidate in (beside, os.path.normpath(text).replace(os.sep, '/')):
        if candidate in files:
            return candidate
    return None


def source_folders(includes):
    return {folder_of(path) for path in includes}


def read_directions(markdown_path):
    """The allowed targets of each folder, and the problems of the table itself, from the first
    fenced block after the Directions heading."""
    problems = []
    try:
        with open(markdown_path, encoding='utf-8') as text:
            lines = text.read().splitlines()
    except OSError as error:
        return {}, [f'{markdown_path}: cannot be read ({error.strerror})']
    start = next((i for i, line in enumerate(lines) if HEADING.match(line)), None)
    if start is None:
        return {}, [f'{markdown_path}: no heading "Directions"']
    fence = next((i for i in range(start + 1, len(lines)) if lines[i].startswith('```')), None)
    end = None if fence is None else next(
        (i for i in range(fence + 1, len(lines)) if lines[i].startswith('```')), None)
    if fence is None or end is None:
        return {}, [f'{markdown_path}: no fenced block of directions after the heading "Directions"']

    directions = {}
    last = None
    for number in range(fence + 1, end):
        raw = lines[number]
        where = f'{markdown_path}:{number + 1}'
        line = re.sub(r'\([^)]*\)', '', raw)
        if not line.strip():
            continue
        if line.count('->') > 1:
            problems.append(f'{where}: one folder\'s directions a line: {raw.strip()}')
            continue
        if '->' in line:
            left, right = line.split('->')
            names = [name.strip() for name in left.split(',') if name.strip()]
            if not names:
                problems.append(f'{where}: no folder before "->": {raw.strip()}')
                continue
            last = names
            for name in names:
                if name in directions:
                    problems.append(f'{where}: {name} has a second line')
                directions[name] = set()
        elif raw[:1].isspace() and last is not None:
            right = line
        else:
            problems.append(f'{where}: neither "folder -> targets" nor a line that goes on: {raw.strip()}')
            continue
        targets = {target.strip() for target in right.split(',') if target.strip()}
        for name in last:
            directions[name] |= targets
    return directions, problems


def check_table(directions, files, folders, where):
    """Problems of the table against the tree: folders without a line, names of nothing, and
    directions that would allow a cycle between folders."""
    problems = []
    for folder in sorted(folders - directions.keys()):
        problems.append(f'src/{folder} has no line in the directions of {where}')
    for name in sorted(directions):
        if name not in folders:
            problems.append(f'{where}: {name} is no folder of src/ with sources')
        for target in sorted(directions[name]):
            if target not in folders and target not in files:
                problems.append(f'{where}: {name} -> {target}: {target} is neither a folder nor a file of src/')
    # Folder to folder, a file target standing for its folder.
    edges = {name: {target if target in folders else folder_of(target) for target in targets} - {name}
             for name, targets in directions.items()}
    for loop in cycles(edges):
        problems.append(f'{where}: the directions allow a cycle: {" -> ".join(loop + [loop[0]])}')
    return problems


def strongly_connected(edges):
    """The strongly connected parts of a graph {node: set of nodes} (Tarjan), each sorted."""
    index, low, stack, on_stack, parts = {}, {}, [], set(), []
    counter = [0]
    nodes = set(edges) | {n for targets in edges.values() for n in targets}

    def visit(start):
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter[0]
                    counter[0] += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(edges.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                parts.append(sorted(part))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return sorted(part for part in parts if len(part) > 1)


def shortest_loop(edges, part):
    """A shortest cycle through the first node of a strongly connected part, as its nodes in order."""
    members = set(part)
    start = part[0]
    previous = {start: None}
    queue = collections.deque([start])
    while queue:
        node = queue.popleft()
        for successor in sorted(edges.get(node, ())):
            if successor == start:
                loop = [node]
                while previous[loop[-1]] is not None:
                    loop.append(previous[loop[-1]])
                return list(reversed(loop))
            if successor in members and successor not in previous:
                previous[successor] = node
                queue.append(successor)
    return part


def cycles(edges):
    return [shortest_loop(edges, part) for part in strongly_connected(edges)]


def check(src, markdown_path):
    """Every problem of the includes of src against the directions of markdown_path, one string each."""
    files, includes = read_tree(src)
    folders = source_folders(includes)
    directions, problems = read_directions(markdown_path)
    where = markdown_path
    if directions:
        problems += check_table(directions, files, folders, where)

    edges = collections.defaultdict(set)
    lines = {}  # (from node, to node) -> the first include line that makes the edge
    for path in sorted(includes):
        folder = folder_of(path)
        for number, text in includes[path]:
            target = resolve(files, path, text)
            if target is None:
                problems.append(f'src/{path}:{number}: #include "{text}" names no file of src/')
                continue
            source, sink = node_of(path), node_of(target)
            if source != sink:
                edges[source].add(sink)
                lines.setdefault((source, sink), f'src/{path}:{number} includes {target}')
            other = folder_of(target)
            if other == folder or folder not in directions:
                continue  # a folder without a line is a problem of the table already
            allowed = directions[folder]
            if other not in allowed and target not in allowed:
                may = ', '.join(sorted(allowed)) if allowed else 'no other folder'
                problems.append(f'src/{path}:{number} includes {target}, against the directions: '
                                f'{folder or "src"} may include {may}')

    for part in strongly_connected(edges):
        loop = shortest_loop(edges, part)
        problems.append(f'include cycle through {len(part)} files (each .h with its .cpp): {", ".join(part)}')
        for a, b in zip(loop, loop[1:] + loop[:1]):
            problems.append(f'  {lines[(a, b)]}')
    return problems


def main(arguments):
    if len(arguments) != 2:
        print('usage: check_includes.py SRC_DIR ARCHITECTURE_MD', file=sys.stderr)
        return 2
    problems = check(arguments[0], arguments[1])
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print('includes: no cycle between files, and every folder includes only as its directions allow')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
