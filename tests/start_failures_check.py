#!/usr/bin/python3
"""Holds the browser page and the manual page to the one table of start-up failures
(src/app/StartFailures.h), which start-up itself opens its fonts from, as the program's
facts tool tells it (tarvo_facts; its JSON's "startFailures").

    TARVO_FACTS_TOOL=build/tarvo_facts /usr/bin/python3 tests/start_failures_check.py

(ctest's start_failures passes the tool of its own build.)

- The site builder (scripts/lib/web-site.py), run on a small site of the real page's files
  and the tool's facts, writes every row of the table into the page's FAILURES, by code, and
  the page's texts are part of the site's version (a new text is a new version, which the
  service worker then fetches instead of keeping the old page).
- It refuses facts whose table is missing, does not parse or misses a code, whose font rows
  name another size, and a page without its one placeholder line, rather than build a page
  that names some failures wrongly.
- The manual page's EXIT STATUS lists the same codes, each font's with its size.
- The builder builds every file of the page's list (src/app/web/page/page-files.json) as the
  list says, and the service worker's list of what it keeps names every other file of the
  site with its length and SHA-256; it refuses a list that names a file twice or a build it
  does not know, and a site of more than 2 MB.
"""

import copy
import hashlib
import importlib.machinery
import os
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import types
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent
PAGE_FOLDER = ROOT / "src" / "app" / "web" / "page"
SCRIPTS = ROOT / "scripts" / "lib"
BUILDER = SCRIPTS / "web-site.py"
MAN_PAGE = ROOT / "data" / "tarvo.6"

sys.path.insert(0, str(SCRIPTS))
import program_facts  # noqa: E402

# The builder's file name has a hyphen, so it is loaded by path.
_builder_loader = importlib.machinery.SourceFileLoader("web_site", str(BUILDER))
web_site = types.ModuleType(_builder_loader.name)
web_site.__file__ = str(BUILDER)
_builder_loader.exec_module(web_site)

try:
    FACTS = program_facts.from_tool()
except program_facts.FactsError as problem:
    sys.exit("start failures: %s" % problem)


def row_with(facts, code):
    """The row of `code` in the facts' table (the fixture's own check that it is there)."""
    rows = [row for row in facts["startFailures"] if row["code"] == code]
    if len(rows) != 1:
        raise AssertionError("the tool's table has no one row of code %d to change" % code)
    return rows[0]


def changed_row(code, /, **members):
    return lambda facts: row_with(facts, code).update(members)


def without_member(code, name):
    return lambda facts: row_with(facts, code).pop(name)


def without_row(code):
    return lambda facts: facts["startFailures"].remove(row_with(facts, code))


def with_text(code, old, new):
    def change(facts):
        row = row_with(facts, code)
        if old not in row["text"]:
            raise AssertionError("the text of code %d has no %r to change" % (code, old))
        row["text"] = row["text"].replace(old, new)
    return change


def with_table(table):
    return lambda facts: facts.update(startFailures=table)


# Facts the builder must refuse: each the tool's with one change, and a piece of what the
# refusal says.
MALFORMED = [
    ("a row without its font", without_member(4, "font"), "does not parse"),
    ("a row with a member more", changed_row(4, size=60), "does not parse"),
    ("a code as a string", changed_row(4, code="4"), "does not parse"),
    ("a size as a truth value", changed_row(2, points=False), "does not parse"),
    ("an empty text", changed_row(1, text=""), "does not parse"),
    ("an empty call", changed_row(3, call=""), "does not parse"),
    ("a row that is a list", lambda facts: facts["startFailures"].__setitem__(
        0, [1, "SDL_Init", 0, None, "SDL kon niet worden gestart"]), "does not parse"),
    ("a row left out", without_row(4), "not 1 to 8"),
    ("a code twice", changed_row(4, code=5), "each once"),
    ("a code beyond the others", changed_row(4, code=10), "not 1 to 9"),
    ("a font's global of another size", changed_row(4, font=50), "global"),
    ("a font's text of another size", with_text(4, "op 60 punten", "op 50 punten"), "size"),
    ("a step before the fonts with a size", changed_row(2, points=60), "point size"),
    ("a font's row without its global", changed_row(4, font=None), "point size"),
    ("the table missing", lambda facts: facts.pop("startFailures"), "no table"),
    ("the table empty", with_table([]), "no table"),
    ("the table an object", with_table({"1": "SDL kon niet worden gestart"}), "no table"),
]


def failures_of_built_page(page):
    """The FAILURES object of a built tarvo-page.js: the texts by exit code."""
    table = re.search(r"^  var FAILURES = \{\n(.*?)^  \};$", page, re.M | re.S)
    if table is None:
        raise AssertionError("the built page has no FAILURES object")
    failures = {}
    for line in table.group(1).splitlines():
        row = re.fullmatch(r'    (\d+): (".*"),', line)
        if row is None:
            raise AssertionError("not a row of FAILURES: " + line)
        failures[int(row.group(1))] = json.loads(row.group(2))
    return failures


def stand_in(name):
    return ("// a stand-in for %s\n" % name).encode()


def run_builder(folder, facts_text, stand_ins=None):
    """The builder run on a site of the real page's files (every file of the page's list that
    is the page's own) and stand-ins for the others (stand_ins[name] if given), with
    `facts_text` as the tool's output: its run and the site."""
    site = folder / "site"
    site.mkdir(parents=True)
    for entry in web_site.page_files():
        if "from" in entry:
            (site / entry["name"]).write_bytes((stand_ins or {}).get(entry["name"], stand_in(entry["name"])))
        else:
            shutil.copy(PAGE_FOLDER / entry["name"], site / entry["name"])
    facts = folder / "facts.json"
    facts.write_text(facts_text, encoding="utf-8")
    built = subprocess.run([sys.executable, str(BUILDER), str(site), str(facts)],
                           capture_output=True, text=True, check=False)
    return built, site


def build_site(folder, facts):
    """The site finished by the builder with these facts: its version and its page's text."""
    built, site = run_builder(folder, json.dumps(facts))
    if built.returncode != 0:
        raise AssertionError("the builder failed: " + built.stderr)
    return built.stdout.strip(), (site / "tarvo-page.js").read_text(encoding="utf-8")


class InFolder(unittest.TestCase):
    """Each test with a folder of its own, for the sites it builds."""

    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="tarvo-site-builder-"))
        self.addCleanup(shutil.rmtree, self.folder)


class SiteBuilder(InFolder):

    def test_the_page_names_every_failure_of_the_table(self):
        _, page = build_site(self.folder, FACTS)
        expected = {row["code"]: row["text"] for row in FACTS["startFailures"]}
        self.assertEqual(failures_of_built_page(page), expected)
        self.assertEqual(sorted(expected), list(range(1, 10)))

    def test_a_new_text_is_a_new_version(self):
        first, _ = build_site(self.folder / "first", FACTS)
        facts = copy.deepcopy(FACTS)
        row_with(facts, 1)["text"] = "SDL startte niet"
        second, page = build_site(self.folder / "second", facts)
        self.assertEqual(failures_of_built_page(page)[1], "SDL startte niet")
        self.assertNotEqual(first, second)

    def test_a_malformed_table_is_refused(self):
        web_site.read_failures(FACTS)  # the tool's own passes
        for what, change, says in MALFORMED:
            with self.subTest(what):
                facts = copy.deepcopy(FACTS)
                change(facts)
                with self.assertRaises(SystemExit) as refusal:
                    web_site.read_failures(facts)
                self.assertIn(says, str(refusal.exception))

    def test_facts_that_are_not_json_are_refused(self):
        for what, text, says in (("cut short", json.dumps(FACTS)[:-1], "no JSON"),
                                 ("a list", json.dumps([FACTS]), "no JSON object"),
                                 ("a table renamed", json.dumps(FACTS).replace('"startFailures"', '"failures"'),
                                  "no table")):
            with self.subTest(what):
                built, site = run_builder(self.folder / what.replace(" ", "-"), text)
                self.assertNotEqual(built.returncode, 0)
                self.assertIn(says, built.stderr)
                self.assertIn("@TARVO_FAILURES@", (site / "tarvo-page.js").read_text(encoding="utf-8"))

    def test_a_page_without_its_one_placeholder_is_refused(self):
        failures = web_site.read_failures(FACTS)
        page = (PAGE_FOLDER / "tarvo-page.js").read_text(encoding="utf-8")
        line = "    // @TARVO_FAILURES@\n"
        self.assertEqual(page.count(line), 1)
        for what, changed in (("none", page.replace(line, "")), ("two", page.replace(line, line + line))):
            with self.subTest(what):
                with self.assertRaises(SystemExit) as refusal:
                    web_site.write_failures(changed, failures)
                self.assertIn("@TARVO_FAILURES@", str(refusal.exception))


def service_worker_list(site):
    """The service worker's list of what it keeps, as the builder wrote it in."""
    worker = (site / "service-worker.js").read_text(encoding="utf-8")
    listed = re.search(r"^var FILES = (.*);$", worker, re.M)
    if listed is None:
        raise AssertionError("the built service worker has no line \"var FILES = ...;\"")
    return json.loads(listed.group(1))


class PageFiles(InFolder):
    def test_every_file_is_built_as_the_list_says(self):
        version, _ = build_site(self.folder, FACTS)
        site = self.folder / "site"
        entries = web_site.page_files()
        self.assertEqual(sorted(web_site.site_files(str(site))), sorted(entry["name"] for entry in entries))
        for entry in entries:
            with self.subTest(entry["name"]):
                built = (site / entry["name"]).read_bytes()
                original = stand_in(entry["name"]) if "from" in entry else (PAGE_FOLDER / entry["name"]).read_bytes()
                if entry["build"] == "copy":
                    self.assertEqual(built, original)
                elif entry["build"] == "stamp":
                    self.assertNotIn(b"@TARVO_", built)
                    self.assertIn(version.encode(), built)
                elif entry["build"] == "head":
                    self.assertEqual(built, b'tarvoFile("%s", "%s");\n' % (entry["name"].encode(), version.encode())
                                     + original)
                else:
                    self.assertRegex(built.decode("ascii"), r"^tarvoFile\(\"%s\", \"%s\", %d, \d+, '[A-Za-z0-9+/=]+'\);\n$"
                                     % (re.escape(entry["name"]), version, len(original)))

    def test_the_service_worker_lists_every_other_file_as_built(self):
        version, _ = build_site(self.folder, FACTS)
        site = self.folder / "site"
        expected = {}
        for name in web_site.site_files(str(site)):
            if name != "service-worker.js":
                content = (site / name).read_bytes()
                expected[name] = [len(content), hashlib.sha256(content).hexdigest(), version.encode() in content]
        self.assertEqual(service_worker_list(site), expected)
        self.assertTrue(expected["index.html"][2] and expected["tarvo.js"][2] and not expected["tarvo-48.png"][2])

    def test_a_list_naming_a_file_twice_or_an_unknown_build_is_refused(self):
        entries = json.loads((PAGE_FOLDER / "page-files.json").read_text(encoding="utf-8"))
        for what, change, says in (
                ("a name twice", lambda files: files.append(dict(files[0])), "twice"),
                ("an unknown build", lambda files: files[0].update(build="compress"), "compress")):
            with self.subTest(what):
                changed = copy.deepcopy(entries)
                change(changed["files"])
                path = self.folder / (what.replace(" ", "-") + ".json")
                path.write_text(json.dumps(changed), encoding="utf-8")
                with self.assertRaises(SystemExit) as refusal:
                    web_site.page_files(str(path))
                self.assertIn(says, str(refusal.exception))

    def test_a_site_of_more_than_2_mb_is_refused(self):
        # Bytes that do not pack: the program wrapped grows by a third.
        built, _ = run_builder(self.folder, json.dumps(FACTS), {"tarvo.wasm.js": os.urandom(1500000)})
        self.assertNotEqual(built.returncode, 0)
        self.assertIn("2 MB", built.stderr)


def exit_statuses(man_page):
    """The manual page's EXIT STATUS: each status with its text."""
    section = re.search(r"^\.SH EXIT STATUS\n(.*?)^\.(?:PP|SH)", man_page, re.M | re.S)
    if section is None:
        raise AssertionError("the manual page has no EXIT STATUS")
    entries = re.findall(r"^\.TP\n\.B (\d+)\n(.*?)(?=^\.TP|\Z)", section.group(1), re.M | re.S)
    return {int(code): " ".join(text.split()) for code, text in entries}


class ManualPage(unittest.TestCase):
    def test_the_exit_statuses_are_the_tables(self):
        statuses = exit_statuses(MAN_PAGE.read_text(encoding="utf-8"))
        failures = web_site.read_failures(FACTS)
        # 0 is a normal end, 127 the launcher's own.
        self.assertEqual(sorted(statuses), sorted([0, 127] + [failure.code for failure in failures]))
        for failure in failures:
            with self.subTest(code=failure.code):
                said = re.search(r"at (\d+) points", statuses[failure.code])
                self.assertEqual(int(said.group(1)) if said else 0, failure.points, statuses[failure.code])


if __name__ == "__main__":
    unittest.main(verbosity=2)
