#!/usr/bin/env bash
# Makes the picture of the browser page's numbers on a projector, docs/lesson.png, from the
# real site: builds it as scripts/build-web.sh does (or takes a built one), serves it from
# 127.0.0.1, opens it with ?seed=42 in headless Chromium at 1920 by 1080 and goes through
# the menu and the parameter screen ("Normaal", "Snel", "Prim's") to the solved maze, whose
# numbers stand beside it; saves what the page shows.
#
#   scripts/lesson-picture.sh                 build in build-web/ and write docs/lesson.png
#   scripts/lesson-picture.sh SITE [OUT.png]  take the site folder SITE; write OUT.png instead
#
# Works on a fresh Debian 12 or 13: the site's build installs what it needs, and Chromium,
# its driver and Python's Selenium come with scripts/setup.sh --tests when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

site="${1:-}"
out="${2:-docs/lesson.png}"
if [ -z "$site" ]; then
  scripts/build-web.sh
  site="${TARVO_WEB_BUILD:-build-web}/site"
fi
[ -f "$site/tarvo-lesson.js" ] || { echo "lesson picture: no site with tarvo-lesson.js in $site" >&2; exit 1; }
if ! [ -x /usr/bin/chromedriver ] || ! /usr/bin/python3 -c 'import selenium' 2> /dev/null; then
  scripts/setup.sh --tests
fi

# Debian's own Python, which has python3-selenium (another python3 may come first on PATH).
exec /usr/bin/python3 scripts/lib/lesson_picture.py --site "$site" --out "$out"
