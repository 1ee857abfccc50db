#!/usr/bin/python3
"""Finishes the browser site that scripts/build-web.sh has gathered in one folder: names its
version and wraps the program and its data into scripts that a page opened from disk can load.

    /usr/bin/python3 scripts/lib/web-site.py SITE

SITE holds the page (index.html, tarvo-page.js, service-worker.js with @TARVO_VERSION@ and
@TARVO_FILES@ in them), Emscripten's output (tarvo.js, tarvo.wasm, tarvo.data), the icons
and the licences. Afterwards:
- the version is the first 16 hex digits of a SHA-256 over every file's name and bytes as
  gathered, so any change of the program, its data or the page makes another version;
- tarvo.wasm and tarvo.data are gone, in their place tarvo.wasm.js and tarvo.data.js:
  tarvoFile(name, version, length, CRC-32, base64 of the gzipped bytes);
- tarvo.js begins with tarvoFile("tarvo.js", version);
- the page and the service worker have the version, the service worker the list of files.
"""
import base64
import gzip
import hashlib
import json
import os
import sys
import zlib

WRAPPED = ("tarvo.wasm", "tarvo.data")
STAMPED = ("index.html", "tarvo-page.js", "tarvo-inflate.js", "service-worker.js")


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
        raise SystemExit("web-site.py: %s keeps a placeholder" % name)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main():
    site = sys.argv[1]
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
