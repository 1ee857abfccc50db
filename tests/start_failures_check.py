#!/usr/bin/python3
"""Holds the browser page and the manual page to the one table of start-up failures
(src/app/StartFailures.h), which start-up itself opens its fonts from.

    /usr/bin/python3 tests/start_failures_check.py

- The site builder (scripts/lib/web-site.py), run on a small site of the real page's files,
  writes every row of the header into the page's FAILURES, by code, and the page's texts
  are part of the site's version (a new text is a new version, which the service worker
  then fetches instead of keeping the old page).
- It refuses a header whose table does not parse or misses a code, and a page without its
  one placeholder line, rather than build a page that names some failures wrongly.
- The manual page's EXIT STATUS lists the same codes, each font's with its size.
"""

import importlib.machinery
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
HEADER = ROOT / "src" / "app" / "StartFailures.h"
PAGE_FOLDER = ROOT / "src" / "app" / "web" / "page"
BUILDER = ROOT / "scripts" / "lib" / "web-site.py"
MAN_PAGE = ROOT / "data" / "tarvo.6"

# The builder's file name has a hyphen, so it is loaded by path.
_builder_loader = importlib.machinery.SourceFileLoader("web_site", str(BUILDER))
web_site = types.ModuleType(_builder_loader.name)
web_site.__file__ = str(BUILDER)
_builder_loader.exec_module(web_site)

HEADER_TEXT = HEADER.read_text(encoding="utf-8")
FONT_60 = ('{4, "TTF_OpenFont", 60, &gFont60, '
           '"Het lettertype Media/db_quarz_mix.ttf kon niet worden geopend op 60 punten"},')
VIDEO_MODE = ('{2, "SDL_SetVideoMode", 0, nullptr, '
              '"Het venster van 500 bij 550 beeldpunten kon niet worden gemaakt"},')

# Headers the builder must refuse: each the real one with one row changed, and a piece of
# what the refusal says.
MALFORMED = [
    ("a text without its closing quote", FONT_60, FONT_60.replace('punten"', "punten"), "does not parse"),
    ("a row over two lines", FONT_60, FONT_60.replace(" &gFont60,", "\n     &gFont60,"), "does not parse"),
    ("a quote inside a text", FONT_60, FONT_60.replace("lettertype ", 'lettertype \\"'), "does not parse"),
    ("a field missing", VIDEO_MODE, VIDEO_MODE.replace(" 0, nullptr,", " nullptr,"), "does not parse"),
    ("a row commented out", FONT_60, "// " + FONT_60, "not 1 to 8"),
    ("a code twice", FONT_60, FONT_60.replace("{4,", "{5,"), "each once"),
    ("a code beyond the others", FONT_60, FONT_60.replace("{4,", "{10,"), "not 1 to 9"),
    ("a font's global of another size", FONT_60, FONT_60.replace("&gFont60", "&gFont50"), "global"),
    ("a font's text of another size", FONT_60, FONT_60.replace("op 60 punten", "op 50 punten"), "size"),
    ("a step before the fonts with a size", VIDEO_MODE, VIDEO_MODE.replace(" 0, nullptr,", " 60, nullptr,"),
     "point size"),
    ("the table renamed", "STARTUP_FAILURES[] = {", "FAILURES[] = {", "no one table"),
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


def build_site(folder, header_text):
    """A site of the real page's files and a stand-in program, finished by the builder:
    its version and its page's text."""
    site = folder / "site"
    site.mkdir(parents=True)
    for name in ("index.html", "tarvo-page.js", "tarvo-inflate.js", "service-worker.js"):
        shutil.copy(PAGE_FOLDER / name, site / name)
    (site / "tarvo.js").write_text("// the glue\n")
    (site / "tarvo.wasm").write_bytes(b"\0asm")
    (site / "tarvo.data").write_bytes(b"Media")
    header = folder / "StartFailures.h"
    header.write_text(header_text, encoding="utf-8")
    built = subprocess.run([sys.executable, str(BUILDER), str(site), str(header)],
                           capture_output=True, text=True, check=False)
    if built.returncode != 0:
        raise AssertionError("the builder failed: " + built.stderr)
    return built.stdout.strip(), (site / "tarvo-page.js").read_text(encoding="utf-8")


class SiteBuilder(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="tarvo-failures-"))
        self.addCleanup(shutil.rmtree, self.folder)

    def test_the_page_names_every_failure_of_the_header(self):
        _, page = build_site(self.folder, HEADER_TEXT)
        expected = {failure.code: failure.text for failure in web_site.read_failures(HEADER_TEXT)}
        self.assertEqual(failures_of_built_page(page), expected)
        self.assertEqual(sorted(expected), list(range(1, 10)))

    def test_a_new_text_is_a_new_version(self):
        old = "SDL kon niet worden gestart"
        self.assertIn(old, HEADER_TEXT)
        first, _ = build_site(self.folder / "first", HEADER_TEXT)
        second, page = build_site(self.folder / "second", HEADER_TEXT.replace(old, "SDL startte niet"))
        self.assertEqual(failures_of_built_page(page)[1], "SDL startte niet")
        self.assertNotEqual(first, second)

    def test_a_malformed_table_is_refused(self):
        web_site.read_failures(HEADER_TEXT)  # the real one passes
        for what, row, changed, says in MALFORMED:
            with self.subTest(what):
                self.assertEqual(HEADER_TEXT.count(row), 1, "the row to change is no longer in the header")
                with self.assertRaises(SystemExit) as refusal:
                    web_site.read_failures(HEADER_TEXT.replace(row, changed))
                self.assertIn(says, str(refusal.exception))

    def test_a_page_without_its_one_placeholder_is_refused(self):
        failures = web_site.read_failures(HEADER_TEXT)
        page = (PAGE_FOLDER / "tarvo-page.js").read_text(encoding="utf-8")
        line = "    // @TARVO_FAILURES@\n"
        self.assertEqual(page.count(line), 1)
        for what, changed in (("none", page.replace(line, "")), ("two", page.replace(line, line + line))):
            with self.subTest(what):
                with self.assertRaises(SystemExit) as refusal:
                    web_site.write_failures(changed, failures)
                self.assertIn("@TARVO_FAILURES@", str(refusal.exception))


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
        failures = web_site.read_failures(HEADER_TEXT)
        # 0 is a normal end, 127 the launcher's own.
        self.assertEqual(sorted(statuses), sorted([0, 127] + [failure.code for failure in failures]))
        for failure in failures:
            with self.subTest(code=failure.code):
                said = re.search(r"at (\d+) points", statuses[failure.code])
                self.assertEqual(int(said.group(1)) if said else 0, failure.points, statuses[failure.code])


if __name__ == "__main__":
    unittest.main(verbosity=2)
