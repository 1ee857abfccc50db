# The browser build's site (scripts/build-web.sh) tested in headless Chromium, headless
# Firefox ESR and WebKit: -DTARVO_WEB_SITE=/path/to/build-web/site with
# -DTARVO_WINDOW_TESTS=ON adds eight tests (label "web"), listed below. The first, `web_site`,
# tests/web/web_test.py, runs the whole range of checks: it serves the site from 127.0.0.1 and
# drives Debian's chromium through chromium-driver with python3-selenium. It compares the
# page with the Linux program built here, which tarvo_web_reference runs under Xvfb with the
# window tests' helpers; that helper also reads the page's pictures with those helpers. What
# the page says for each start-up failure it takes from the program's facts (tarvo_facts).
# Chromium and Selenium are needed only when the test runs (they may still be installing
# while this build compiles): the test finds them then. So are Firefox and WebKit, below.
set(TARVO_WEB_SITE "" CACHE PATH "The browser build's site folder, to test in Chromium, Firefox ESR and WebKit")
if(TARVO_WEB_SITE)
  # (SDL_image, which reads the pictures, comes with the window helpers.)
  add_executable(tarvo_web_reference tests/web/WebReference.cpp)
  # (Its layout answer is written by the code that writes tarvo_facts's: cmake/TarvoTools.cmake.)
  target_link_libraries(tarvo_web_reference PRIVATE tarvo_window_support tarvo_facts_json)
  target_link_libraries(tarvo_web_reference PRIVATE tarvo_warnings)
  # The SDL 1.2 library the Linux program must load (set with the window tests).
  target_compile_definitions(tarvo_web_reference PRIVATE TARVO_LINKED_SDL_DIR="${TARVO_LINKED_SDL_DIR}")

  # The tests, one row each, the longest first: its name, its script in tests/web, its own
  # arguments (split as a shell splits them), its time limit, and its usual length in seconds
  # on two busy cores (COST), so that a fresh build's first run starts the longest first and
  # no long one is left to run alone at the end (the Wine tests take 5 to 20 s each; ctest's
  # own record takes over after a run). Each runs with Debian's own Python, which has
  # python3-selenium (another python3 may come first on PATH), and leaves the pictures of a
  # failing check in web-shots-<its name without "web_">.
  #
  # In Chromium, as web_site drives it:
  # - web_site (web_test.py) runs the whole range of checks described above;
  # - web_network (network_test.py): the offline copy on networks that fail it: two copies of
  #   the site on one server, each kept; a server that stalls and a login page answering every
  #   address, with the copy and on a first visit; a copy kept only whole;
  # - web_share (share_test.py): the page's "Delen": the address with the class seed, the maze
  #   that seed gives, its QR code read back with zbarimg (zbar-tools), copying, the dialog's
  #   keys and fit, and the page opened from disk;
  # - web_access (access_test.py, with journey.py): keyboard and screen-reader access: a
  #   journey by keys alone equal to the same by the mouse, axe-core on every screen (from npm,
  #   pinned by tests/web/package-lock.json, installed with npm ci into web-access-npm), the
  #   accessibility tree, the live region, the focus ring and the buttons over the canvas at
  #   several sizes;
  # - web_fuzz (fuzz_test.py): random use from a fixed seed, a fixed number of actions: the
  #   console, the ending, the buttons over the canvas against the program's description, the
  #   fit, the live region's calm, and a heap and DOM that do not grow;
  # - web_lesson (lesson_test.py): the page's tools for a lesson: every generator's paused maze
  #   stepped by keys on "Stap" equal to the same at "Snel", the numbers and the live region
  #   after every step, the table's rows, means and CSV, "Stap"'s rules, the class seed's row,
  #   axe-core, the numbers' fit from a phone to 4K (axe-core in a folder of its own, so that it
  #   runs beside web_access).
  # In the two other engines, engines_test.py (engines.py drives them): Firefox (Debian's
  # firefox-esr over its own WebDriver BiDi, with python3-websocket) and WebKit (WebKitGTK's
  # MiniBrowser through webkit2gtk-driver, under an Xvfb of the test's own). One test per
  # engine, so that they run beside each other and a failure names its engine; each starts
  # its browser once, shoots the Linux program meanwhile, and ends with a shorter round of
  # the random use in that browser (a test of its own would start the browser and the
  # reference helper once more, for no check more; WebKit skips it for now: engines_test.py).
  set(web_tests
    # name       script           own arguments                                              limit cost
    web_lesson   lesson_test.py   "--npm-folder '${CMAKE_CURRENT_BINARY_DIR}/web-lesson-npm'"  600   250
    web_webkit   engines_test.py  "--engine webkit"                                            600   200
    web_firefox  engines_test.py  "--engine firefox"                                           600   150
    web_site     web_test.py      "--facts-tool '$<TARGET_FILE:tarvo_facts>'"                  600   100
    web_fuzz     fuzz_test.py     ""                                                           400   100
    web_access   access_test.py   "--npm-folder '${CMAKE_CURRENT_BINARY_DIR}/web-access-npm'"  300    90
    web_network  network_test.py  ""                                                           300    30
    web_share    share_test.py    ""                                                           300    30
  )
  list(LENGTH web_tests cells)
  math(EXPR last_row "${cells} - 5")
  foreach(row RANGE 0 ${last_row} 5)
    list(SUBLIST web_tests ${row} 5 test)
    list(GET test 0 name)
    list(GET test 1 script)
    list(GET test 2 own)
    list(GET test 3 limit)
    list(GET test 4 cost)
    separate_arguments(own UNIX_COMMAND "${own}")
    string(REPLACE "web_" "" short "${name}")
    add_test(NAME ${name}
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/${script}
        --site "${TARVO_WEB_SITE}" --reference "$<TARGET_FILE:tarvo_web_reference>" ${own}
        --shots "${CMAKE_CURRENT_BINARY_DIR}/web-shots-${short}")
    set_tests_properties(${name} PROPERTIES LABELS web TIMEOUT ${limit} COST ${cost})
  endforeach()
endif()
