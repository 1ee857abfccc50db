#!/usr/bin/python3
"""Finishes the browser site that scripts/build-web.sh has gathered in one folder: names its
version and wraps the program and its data into scripts that a page opened from disk can load.

    /usr/bin/python3 scripts/lib/web-site.py SITE FACTS.json

SITE holds the page (index.html, tarvo-page.js, service-worker.js with @TARVO_VERSION@ and
@TARVO_FILES@ in them), Emscripten's output (tarvo.js, tarvo.wasm, tarvo.data), the icons
and the licences. Afterwards:
- tarvo-page.js has the program's start-up failures in place of its line
  "// @TARVO_FAILURES@": the texts by exit code, from the table start-up itself reads, as
  FACTS.json has it (the output of the program's tool tarvo_facts, built for this machine);
- the version is the first 16 hex digits of a SHA-256 over every file's name and bytes as
  gathered, so any change of the program, its data or the page makes another version;
- tarvo.wasm and tarvo.data are gone, in their place tarvo.wasm.js and tarvo.data.js:
  tarvoFile(name, version, length, CRC-32, base64 of the gzipped bytes);
- tarvo.js begins with tarvoFile("tarvo.js", version);
- the page and the service worker have the version, the service worker the list of files.
"""
import base64
import collections
import gzip
import hashlib
import json
import os
import re
import sys
import zlib

import program_facts  # beside this file

WRAPPED = ("tarvo.wasm", "tarvo.data")
PAGE = "tarvo-page.js"
STAMPED = ("index.html", "tarvo-page.js", "tarvo-inflate.js", "service-worker.js")


# A row of the facts' start-up failures and its members' types.
FAILURE_MEMBERS = {"code": int, "call": str, "points": int, "font": (int, type(None)), "text": str}
FAILURES_PLACEHOLDER = re.compile(r"^( *)// @TARVO_FAILURES@\n", re.M)


Failure = collections.namedtuple("Failure", "code call points font text")


def refuse(what):
    raise SystemExit("web-site.py: " + what)


def failure_of(row):
    """A row of the facts' table as a Failure; refuses one whose members are not the five
    of their types (a true or false is no number here), or whose texts are empty."""
    shown = json.dumps(row)
    if not isinstance(row, dict) or set(row) != set(FAILURE_MEMBERS):
        refuse("a row of startFailures does not parse (not {%s}): %s" % (", ".join(FAILURE_MEMBERS), shown))
    for name, kind in FAILURE_MEMBERS.items():
        if isinstance(row[name], bool) or not isinstance(row[name], kind):
            refuse("a row of startFailures does not parse (its %s): %s" % (name, shown))
    if not row["call"] or not row["text"]:
        refuse("a row of startFailures does not parse (an empty text): %s" % shown)
    return Failure(row["code"], row["call"], row["points"], row["font"], row["text"])


def check_failure(failure):
    shown = json.dumps(failure._asdict())
    if failure.font is None:
        if failure.points != 0:
            refuse("a step before the fonts has a point size: " + shown)
    elif failure.font != failure.points:
        refuse("the font's global is not the one of its size: " + shown)
    elif not failure.text.endswith(" op %d punten" % failure.points):
        refuse("the text does not name the font's size: " + shown)


def read_failures(facts):
    """The start-up failures of the program's facts (tarvo_facts's JSON, as parsed), in
    start-up's order; refuses a table that is missing or does not parse, a code twice and a
    code missing from 1 to the highest."""
    rows = facts.get("startFailures") if isinstance(facts, dict) else None
    if not isinstance(rows, list) or not rows:
        refuse("the facts have no table startFailures")
    failures = []
    for row in rows:
        failure = failure_of(row)
        check_failure(failure)
        failures.append(failure)
    codes = sorted(failure.code for failure in failures)
    if codes != list(range(1, len(codes) + 1)):
        refuse("the codes of startFailures are not 1 to %d, each once: %s" % (len(codes), codes))
    return failures


def failures_script(failures, indent):
    """The rows of the page's FAILURES object, by code."""
    return "".join("%s%d: %s,\n" % (indent, failure.code, json.dumps(failure.text))
                   for failure in sorted(failures, key=lambda failure: failure.code))


def write_failures(page, failures):
    """The page's script with the failures in place of its placeholder line."""
    places = FAILURES_PLACEHOLDER.findall(page)
    if len(places) != 1:
        refuse("%s has no one line \"// @TARVO_FAILURES@\" (found %d)" % (PAGE, len(places)))
    return FAILURES_PLACEHOLDER.sub(lambda place: failures_script(failures, place.group(1)), page)


def fill_in_failures(site, facts_path):
    try:
        facts = program_facts.from_file(facts_path)
    except program_facts.FactsError as problem:
        refuse(str(problem))
    failures = read_failures(facts)
    path = os.path.join(site, PAGE)
    with open(path, encoding="utf-8") as source:
        page = source.read()
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(write_failures(page, failures))


def site_files(site):
    names = []
    for parent, _, files in os.walk(site):
        for name in files:
            names.append(os.path.relpath(os.path.join(parent, name), site).replace(os.sep, "/"))
    return sorted(names)


def version_of(site):
    digest = hashlib.sha256()
    for name in site_files(site):
        with open(os.path.join(site, name), "rb") as data:
            content = data.read()
        digest.update(b"%s\0%d\0" % (name.encode(), len(content)))
        digest.update(content)
    return digest.hexdigest()[:16]


def wrap(site, name, version):
    path = os.path.join(site, name)
    with open(path, "rb") as data:
        content = data.read()
    # Level 9 and no time stamp: the same bytes give the same file.
    packed = base64.b64encode(gzip.compress(content, 9, mtime=0)).decode("ascii")
    wrapper = name + ".js"
    with open(os.path.join(site, wrapper), "w", encoding="ascii", newline="\n") as out:
        out.write("tarvoFile(%s, %s, %d, %d, '%s');\n"
                  % (json.dumps(wrapper), json.dumps(version), len(content), zlib.crc32(content), packed))
    os.remove(path)


def stamp(site, name, replacements):
    path = os.path.join(site, name)
    with open(path, encoding="utf-8") as source:
        text = source.read()
    for placeholder, value in replacements.items():
        text = text.replace(placeholder, value)
    if "@TARVO_" in text:
        refuse("%s keeps a placeholder" % name)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main():
    if len(sys.argv) != 3:
        refuse("usage: web-site.py SITE FACTS.json")
    site, facts = sys.argv[1:]
    # Before the version, which the page's texts are part of.
    fill_in_failures(site, facts)
    version = version_of(site)
    for name in WRAPPED:
        wrap(site, name, version)
    glue = os.path.join(site, "tarvo.js")
    with open(glue, encoding="utf-8") as source:
        text = source.read()
    with open(glue, "w", encoding="utf-8", newline="\n") as out:
        out.write("tarvoFile(\"tarvo.js\", %s);\n%s" % (json.dumps(version), text))
    # The service worker keeps every file but itself (the browser keeps that one).
    kept = [name for name in site_files(site) if name != "service-worker.js"]
    for name in STAMPED:
        stamp(site, name, {"@TARVO_VERSION@": version, "@TARVO_FILES@": json.dumps(kept)})
    print(version)


if __name__ == "__main__":
    main()
