# The Windows build's tarvo.exe (scripts/build-windows.sh) run under Wine by the window
# helpers: -DTARVO_WINDOWS_EXE=/path/to/tarvo.exe with -DTARVO_WINDOW_TESTS=ON adds
# tarvo_wine_tests (ctest label "wine"). Needs wine (Debian's wine64).
set(TARVO_WINDOWS_EXE "" CACHE FILEPATH "tarvo.exe of the Windows build, to run under Wine in the window tests")
if(TARVO_WINDOWS_EXE)
  find_program(TARVO_WINE wine REQUIRED)
  find_program(TARVO_WINEBOOT wineboot REQUIRED)
  find_program(TARVO_WINESERVER wineserver REQUIRED)
  add_executable(tarvo_wine_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine/WineWindowTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/WindowTestMain.cpp)
  target_link_libraries(tarvo_wine_tests PRIVATE tarvo_window_support)
  target_compile_options(tarvo_wine_tests PRIVATE -Wall -Wextra)
  target_compile_definitions(tarvo_wine_tests PRIVATE TARVO_WINDOWS_EXE="${TARVO_WINDOWS_EXE}"
    TARVO_WINE="${TARVO_WINE}" TARVO_WINEBOOT="${TARVO_WINEBOOT}" TARVO_WINESERVER="${TARVO_WINESERVER}")
  gtest_discover_tests(tarvo_wine_tests
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES RUN_SERIAL TRUE LABELS wine TIMEOUT 900
    DISCOVERY_TIMEOUT 60)
endif()

# The zip beside that tarvo.exe: its contents, licences, size and what tarvo.exe links.
if(TARVO_WINDOWS_EXE)
  find_program(TARVO_UNZIP unzip REQUIRED)
  add_test(NAME windows_zip_check
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/windows_zip_check.sh"
      "${TARVO_WINDOWS_EXE}" "${PROJECT_VERSION}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set_tests_properties(windows_zip_check PROPERTIES LABELS wine TIMEOUT 120)
endif()
