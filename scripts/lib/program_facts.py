#!/usr/bin/python3
"""The program's facts (the screens' layout, the generators, the start-up failures) as the
program's own tool tells them: tarvo_facts (tools/ProgramFacts.cpp) prints them as JSON.
The scripts and checks read them here rather than from the program's headers.

    program_facts.py FACTS.json KEY...

prints the value at KEY... of the facts in FACTS.json (the tool's output), for shell scripts:
a string or a number as it is, anything else as JSON. Exits 1 when there is no such value.
"""
import json
import os
import subprocess
import sys

TOOL_VARIABLE = "TARVO_FACTS_TOOL"


class FactsError(Exception):
    pass


def parse(text, source):
    """The facts in `text`, the tool's output read from `source`."""
    try:
        facts = json.loads(text)
    except ValueError as problem:
        raise FactsError("%s is no JSON: %s" % (source, problem)) from None
    if not isinstance(facts, dict):
        raise FactsError("%s is no JSON object" % source)
    return facts


def from_file(path):
    """The facts that the tool once wrote to the file at `path`."""
    try:
        with open(path, encoding="utf-8") as saved:
            return parse(saved.read(), path)
    except OSError as problem:
        raise FactsError("cannot read the facts: %s" % problem) from None


def from_tool(tool=None):
    """The facts as the tool at `tool` prints them (by default the one TARVO_FACTS_TOOL names)."""
    tool = tool or os.environ.get(TOOL_VARIABLE)
    if not tool:
        raise FactsError("no facts tool: name the built tarvo_facts in %s" % TOOL_VARIABLE)
    try:
        run = subprocess.run([tool], capture_output=True, text=True, check=False, timeout=60)
    except OSError as problem:
        raise FactsError("cannot run the facts tool %s: %s" % (tool, problem)) from None
    if run.returncode != 0:
        raise FactsError("the facts tool %s ended with %d: %s" % (tool, run.returncode, run.stderr.strip()))
    return parse(run.stdout, tool)


def value(facts, keys):
    """The value at the path `keys` (object members by name, list items by number from 0)."""
    found = facts
    for key in keys:
        if isinstance(found, dict) and key in found:
            found = found[key]
        elif isinstance(found, list) and key.isdigit() and int(key) < len(found):
            found = found[int(key)]
        else:
            raise FactsError("the facts have no %s" % " ".join(keys))
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    try:
        found = value(from_file(argv[1]), argv[2:])
    except FactsError as problem:
        print("program_facts.py: %s" % problem, file=sys.stderr)
        return 1
    print(found if isinstance(found, (str, int)) and not isinstance(found, bool) else json.dumps(found))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
