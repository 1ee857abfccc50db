#!/usr/bin/python3
"""Gathers and finishes the browser site of scripts/build-web.sh: the files of the page's list
(src/app/web/page/page-files.json), its version, and the program and its data wrapped into
scripts that a page opened from disk can load.

    /usr/bin/python3 scripts/lib/web-site.py gather SITE EMSCRIPTEN_BUILD
    /usr/bin/python3 scripts/lib/web-site.py SITE FACTS.json

gather copies every file of the list into SITE under its name, as it comes (from the page's
folder, the Emscripten build, the repository or a Debian package), with the licence of each
file from a Debian package in SITE/licences. The second form finishes a site so gathered (with
the licences added meanwhile). Afterwards:
- tarvo-page.js has the program's start-up failures in place of its line
  "// @TARVO_FAILURES@": the texts by exit code, from the table start-up itself reads, as
  FACTS.json has it (the output of the program's tool tarvo_facts, built for this machine);
- the version is the first 16 hex digits of a SHA-256 over every file's name and bytes as
  gathered, so any change of the program, its data or the page makes another version;
- the files to wrap (tarvo.wasm.js, tarvo.data.js) are
  tarvoFile(name, version, length, CRC-32, base64 of the gzipped bytes);
- the files to head (tarvo.js, pako-inflate.js) begin with tarvoFile(name, version);
- the stamped files have the version, the service worker the length and SHA-256 of every
  other file of the site, which it keeps whole or not at all.
"""
import base64
import collections
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import zlib

import program_facts  # beside this file

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PAGE_FOLDER = os.path.join(REPOSITORY, "src", "app", "web", "page")
PAGE_FILES = os.path.join(PAGE_FOLDER, "page-files.json")
PAGE = "tarvo-page.js"
SERVICE_WORKER = "service-worker.js"
BUILDS = ("copy", "stamp", "head", "wrap")
# The most the finished site may hold, in bytes: a school's slow network and an old iPad
# fetch all of it on the first visit.
SITE_LIMIT = 2000000


# A row of the facts' start-up failures and its members' types.
FAILURE_MEMBERS = {"code": int, "call": str, "points": int, "font": (int, type(None)), "text": str}
FAILURES_PLACEHOLDER = re.compile(r"^( *)// @TARVO_FAILURES@\n", re.M)


Failure = collections.namedtuple("Failure", "code call points font text")


def refuse(what):
    raise SystemExit("web-site.py: " + what)


def page_files(path=PAGE_FILES):
    """The page's files, as its list names them (each a dict: name, build, and from, licence
    and start where given); refuses a list with an unknown build or a name twice."""
    with open(path, encoding="utf-8") as listing:
        files = json.load(listing)["files"]
    names = [entry["name"] for entry in files]
    if len(set(names)) != len(names):
        refuse("%s names a file twice" % path)
    for entry in files:
        if entry["build"] not in BUILDS:
            refuse("%s: %s has the build %r, not one of %s" % (path, entry["name"], entry["build"], BUILDS))
    return files


def names_built(build, files=None):
    return [entry["name"] for entry in files or page_files() if entry["build"] == build]


def source_of(entry, emscripten_build):
    origin = entry.get("from", {})
    if "build" in origin:
        return os.path.join(emscripten_build, origin["build"])
    if "repository" in origin:
        return os.path.join(REPOSITORY, origin["repository"])
    if "package" in origin:
        if not os.path.isfile(origin["path"]):
            refuse("no %s: install the Debian package %s (scripts/setup.sh --web)" % (origin["path"], origin["package"]))
        return origin["path"]
    return os.path.join(PAGE_FOLDER, entry["name"])


def package_version(package):
    shown = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", package], capture_output=True, text=True,
                           check=False)
    return shown.stdout.strip() or "(unknown)"


def write_package_licence(site, entry):
    """licences/NAME: where the file came from, then the package's copyright and licences."""
    origin, licence = entry["from"], entry["licence"]
    with open(licence["path"], encoding="utf-8") as copyright_file:
        text = copyright_file.read()
    with open(os.path.join(site, "licences", licence["name"]), "w", encoding="utf-8", newline="\n") as out:
        # (A file the site takes as it is has no line of Tarvo's.)
        headed = ", with a first line of Tarvo's that names the site's version" if entry["build"] == "head" else ""
        out.write("%s is %s from the Debian package %s, version %s%s.\nIts copyright and licences, as that "
                  "package states them:\n\n%s"
                  % (entry["name"], os.path.basename(origin["path"]), origin["package"],
                     package_version(origin["package"]), headed, text))


def gather(site, emscripten_build):
    """Copies every file of the page's list into the site under its name."""
    os.makedirs(os.path.join(site, "licences"), exist_ok=True)
    for entry in page_files():
        source = source_of(entry, emscripten_build)
        if not os.path.isfile(source):
            refuse("no %s for the site's %s" % (source, entry["name"]))
        shutil.copyfile(source, os.path.join(site, entry["name"]))
        if "licence" in entry:
            write_package_licence(site, entry)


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
    """The file's bytes, as gathered under its name, become the script that carries them."""
    path = os.path.join(site, name)
    with open(path, "rb") as data:
        content = data.read()
    # Level 9 and no time stamp: the same bytes give the same file.
    packed = base64.b64encode(gzip.compress(content, 9, mtime=0)).decode("ascii")
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("tarvoFile(%s, %s, %d, %d, '%s');\n"
                  % (json.dumps(name), json.dumps(version), len(content), zlib.crc32(content), packed))


def head(site, name, version):
    path = os.path.join(site, name)
    with open(path, encoding="utf-8") as source:
        text = source.read()
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("tarvoFile(%s, %s);\n%s" % (json.dumps(name), json.dumps(version), text))


def kept_files(site, version):
    """What the service worker keeps, each file with its length, SHA-256 and whether it carries
    the version: every file of the site but the service worker itself (the browser keeps that
    one)."""
    kept = {}
    for name in site_files(site):
        if name != SERVICE_WORKER:
            with open(os.path.join(site, name), "rb") as data:
                content = data.read()
            kept[name] = [len(content), hashlib.sha256(content).hexdigest(), version.encode() in content]
    return kept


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


def finish(site, facts):
    files = page_files()
    # Before the version, which the page's texts are part of.
    fill_in_failures(site, facts)
    version = version_of(site)
    for name in names_built("wrap", files):
        wrap(site, name, version)
    for name in names_built("head", files):
        head(site, name, version)
    # The service worker last: it lists the others as they are served.
    stamped = names_built("stamp", files)
    for name in stamped:
        if name != SERVICE_WORKER:
            stamp(site, name, {"@TARVO_VERSION@": version})
    if SERVICE_WORKER in stamped:
        kept = json.dumps(kept_files(site, version))
        stamp(site, SERVICE_WORKER, {"@TARVO_VERSION@": version, "@TARVO_FILES@": kept})
    size = sum(os.path.getsize(os.path.join(site, name)) for name in site_files(site))
    if size > SITE_LIMIT:
        refuse("the site holds %d bytes, more than its %d (2 MB)" % (size, SITE_LIMIT))
    return version


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "gather":
        gather(*sys.argv[2:])
    elif len(sys.argv) == 3:
        print(finish(*sys.argv[1:]))
    else:
        refuse("usage: web-site.py gather SITE EMSCRIPTEN_BUILD, or web-site.py SITE FACTS.json")


if __name__ == "__main__":
    main()
