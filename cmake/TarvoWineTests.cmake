# The Windows build's tarvo.exe (scripts/build-windows.sh) run under Wine by the window
# helpers: -DTARVO_WINDOWS_EXE=/path/to/tarvo.exe with -DTARVO_WINDOW_TESTS=ON adds the Wine
# rows of the window tests' table of ways of starting the program, and the Wine-only tests
# (tests/wine), to tarvo_window_tests; ctest lists them apart (label "wine"). Needs wine
# (Debian's wine64).
set(TARVO_WINDOWS_EXE "" CACHE FILEPATH "tarvo.exe of the Windows build, to run under Wine in the window tests")
if(TARVO_WINDOWS_EXE)
  # Wine's programs are found on PATH when the tests run: the test command installs Wine
  # while this build compiles.
  set(TARVO_WINE wine)
  set(TARVO_WINEBOOT wineboot)
  set(TARVO_WINESERVER wineserver)
  target_sources(tarvo_window_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/cWinePrefix.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/WineWindowTest.cpp)
  target_compile_definitions(tarvo_window_tests PRIVATE TARVO_WINDOWS_EXE="${TARVO_WINDOWS_EXE}"
    TARVO_WINE="${TARVO_WINE}" TARVO_WINEBOOT="${TARVO_WINEBOOT}" TARVO_WINESERVER="${TARVO_WINESERVER}")
  # Making a Wine prefix costs more than most runs in it: the Wine tests share one, made by
  # the first of them that runs and removed after the last, so they run one at a time
  # (beside the other window tests, which do not use it). A prefix left by an interrupted
  # run is removed first. One after another they take longer than any other window test:
  # their COST starts them first under ctest -j, so that they do not run on alone at the end.
  set(wine_prefix "${CMAKE_CURRENT_BINARY_DIR}/wine-prefix")
  gtest_discover_tests(tarvo_window_tests
    TEST_FILTER "${TARVO_WINE_ROWS}"
    EXTRA_ARGS "--tarvo-wine-prefix=${wine_prefix}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS wine TIMEOUT 900 RESOURCE_LOCK wine_prefix FIXTURES_REQUIRED wine_prefix COST 1000
    DISCOVERY_TIMEOUT 60)
  add_test(NAME wine_prefix_fresh COMMAND ${CMAKE_COMMAND} -E rm -rf "${wine_prefix}")
  add_test(NAME wine_prefix_removed COMMAND ${CMAKE_COMMAND} -E rm -rf "${wine_prefix}")
  set_tests_properties(wine_prefix_fresh PROPERTIES LABELS wine FIXTURES_SETUP wine_prefix COST 1001)
  set_tests_properties(wine_prefix_removed PROPERTIES LABELS wine FIXTURES_CLEANUP wine_prefix)
endif()

# The MSI beside that tarvo.exe, in a test program of its own: its tables as msitools' msiinfo
# reads them (MsiTables, tests/wine/WineMsiTablesTest.cpp; no Wine), and Wine's msiexec in the
# Wine tests' prefix (MsiUnderWine, tests/wine/WineMsiTest.cpp): installs, an upgrade, a
# refused downgrade, the installed program started from its shortcut, removals. Needs
# msitools and wixl (packages of other versions are made in the tests).
if(TARVO_WINDOWS_EXE)
  add_executable(tarvo_msi_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/WindowTestMain.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/WineMsiTablesTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/WineMsiTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/MsiTestSupport.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/cMsiPackage.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/cShellLink.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/cWineRegistry.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/cWinePrefix.cpp)
  # Compiled together, as the other test programs are: most of each file's cost is GoogleTest's
  # headers.
  set_target_properties(tarvo_msi_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARVO_TEST_BATCH})
  target_include_directories(tarvo_msi_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine)
  target_link_libraries(tarvo_msi_tests PRIVATE tarvo_window_support tarvo_warnings)
  target_compile_definitions(tarvo_msi_tests PRIVATE TARVO_WINDOWS_EXE="${TARVO_WINDOWS_EXE}"
    TARVO_WINE="${TARVO_WINE}" TARVO_WINEBOOT="${TARVO_WINEBOOT}" TARVO_WINESERVER="${TARVO_WINESERVER}"
    TARVO_VERSION="${PROJECT_VERSION}" TARVO_LINKED_SDL_DIR="" TARVO_SDL12_COMPAT_DIR="")
  gtest_discover_tests(tarvo_msi_tests
    TEST_FILTER "Package/MsiTables.*"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS wine TIMEOUT 300
    DISCOVERY_TIMEOUT 60)
  gtest_discover_tests(tarvo_msi_tests
    TEST_FILTER "Scenario/MsiUnderWine.*"
    EXTRA_ARGS "--tarvo-wine-prefix=${wine_prefix}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS wine TIMEOUT 900 RESOURCE_LOCK wine_prefix FIXTURES_REQUIRED wine_prefix COST 1000
    DISCOVERY_TIMEOUT 60)
endif()

# The zip beside that tarvo.exe: its contents, licences, size and what tarvo.exe links.
if(TARVO_WINDOWS_EXE)
  add_test(NAME windows_zip_check
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/windows_zip_check.sh"
      "${TARVO_WINDOWS_EXE}" "${PROJECT_VERSION}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set_tests_properties(windows_zip_check PROPERTIES LABELS wine TIMEOUT 120)
endif()
