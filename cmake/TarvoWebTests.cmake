# The browser build's site (scripts/build-web.sh) tested in headless Chromium, headless
# Firefox ESR and WebKit: -DTARVO_WEB_SITE=/path/to/build-web/site with
# -DTARVO_WINDOW_TESTS=ON adds three tests (label "web"). The first, `web_site`,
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

  # Debian's own Python, which has python3-selenium (another python3 may come first on PATH).
  add_test(NAME web_site
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/web_test.py
      --site "${TARVO_WEB_SITE}" --reference "$<TARGET_FILE:tarvo_web_reference>"
      --facts-tool "$<TARGET_FILE:tarvo_facts>" --shots "${CMAKE_CURRENT_BINARY_DIR}/web-shots")
  set_tests_properties(web_site PROPERTIES LABELS web TIMEOUT 600)

  # The offline copy on networks that fail it (tests/web/network_test.py), in Chromium as
  # web_site drives it: two copies of the site on one server, each kept; a server that stalls
  # and a login page answering every address, with the copy and on a first visit; a copy kept
  # only whole.
  add_test(NAME web_network
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/network_test.py
      --site "${TARVO_WEB_SITE}" --reference "$<TARGET_FILE:tarvo_web_reference>"
      --shots "${CMAKE_CURRENT_BINARY_DIR}/web-shots-network")
  set_tests_properties(web_network PROPERTIES LABELS web TIMEOUT 300)

  # The page's "Delen" (tests/web/share_test.py), in Chromium as web_site drives it: the
  # address with the class seed, the maze that seed gives, its QR code read back with zbarimg
  # (zbar-tools), copying, the dialog's keys and fit, and the page opened from disk.
  add_test(NAME web_share
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/share_test.py
      --site "${TARVO_WEB_SITE}" --reference "$<TARGET_FILE:tarvo_web_reference>"
      --shots "${CMAKE_CURRENT_BINARY_DIR}/web-shots-share")
  set_tests_properties(web_share PROPERTIES LABELS web TIMEOUT 300)

  # Keyboard and screen-reader access (tests/web/access_test.py, with tests/web/journey.py), in
  # Chromium as web_site drives it: a journey by keys alone equal to the same by the mouse,
  # axe-core on every screen (from npm, pinned by tests/web/package-lock.json, installed with
  # npm ci into web-access-npm), the accessibility tree, the live region, the focus ring and
  # the buttons over the canvas at several sizes.
  add_test(NAME web_access
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/access_test.py
      --site "${TARVO_WEB_SITE}" --reference "$<TARGET_FILE:tarvo_web_reference>"
      --npm-folder "${CMAKE_CURRENT_BINARY_DIR}/web-access-npm" --shots "${CMAKE_CURRENT_BINARY_DIR}/web-shots-access")
  set_tests_properties(web_access PROPERTIES LABELS web TIMEOUT 300)

  # The page's tools for a lesson (tests/web/lesson_test.py), in Chromium as web_access drives
  # it: every generator's paused maze stepped by keys on "Stap" equal to the same at "Snel",
  # the numbers and the live region after every step, the table's rows, means and CSV, "Stap"'s
  # rules, the class seed's row, axe-core, and the numbers' fit from a phone to 4K (axe-core
  # installed into a folder of its own, so that it runs beside web_access).
  add_test(NAME web_lesson
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/lesson_test.py
      --site "${TARVO_WEB_SITE}" --reference "$<TARGET_FILE:tarvo_web_reference>"
      --npm-folder "${CMAKE_CURRENT_BINARY_DIR}/web-lesson-npm" --shots "${CMAKE_CURRENT_BINARY_DIR}/web-shots-lesson")
  set_tests_properties(web_lesson PROPERTIES LABELS web TIMEOUT 600 COST 250)

  # The same site in the two other engines, tests/web/engines_test.py: Firefox (Debian's
  # firefox-esr over its own WebDriver BiDi, with python3-websocket) and WebKit (WebKitGTK's
  # MiniBrowser through webkit2gtk-driver, under an Xvfb of the test's own). One test per
  # engine, so that they run beside each other and a failure names its engine; each starts
  # its browser once and shoots the Linux program meanwhile.
  foreach(engine firefox webkit)
    add_test(NAME web_${engine}
      COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/engines_test.py --engine ${engine}
        --site "${TARVO_WEB_SITE}" --reference "$<TARGET_FILE:tarvo_web_reference>"
        --shots "${CMAKE_CURRENT_BINARY_DIR}/web-shots-${engine}")
    set_tests_properties(web_${engine} PROPERTIES LABELS web TIMEOUT 420)
  endforeach()

  # Their usual length in seconds on two cores (the Wine tests take 5 to 20 s each), so that a
  # fresh build's first run starts the longest first and no long one is left to run alone at
  # the end; ctest's own record takes over after a run.
  set_tests_properties(web_site PROPERTIES COST 100)
  set_tests_properties(web_access web_firefox web_webkit PROPERTIES COST 90)
  set_tests_properties(web_network web_share PROPERTIES COST 30)
endif()
