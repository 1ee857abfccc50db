# The tools that make files of the repository from the program's own code, and the one that
# tells the scripts the program's facts.
#
# tarvo_maze_picture (tools/MazePicture.cpp): one maze made by the program's generators and
# search and painted by its grid view; tools/make_media.py draws every maze in Media and in
# data/icons with it. With the tests, the test "media" remakes Media and the icons with the
# tool into a temporary folder and holds them against the committed files
# (tests/media_check.py), so a change of the maze engine that alters a picture fails until
# Media is made again (and looked at).
if(WIN32 OR EMSCRIPTEN)
  return()
endif()

add_executable(tarvo_maze_picture tools/MazePicture.cpp)
target_link_libraries(tarvo_maze_picture PRIVATE tarvo_lib)
target_link_libraries(tarvo_maze_picture PRIVATE tarvo_warnings)

# tarvo_facts (tools/ProgramFacts.cpp): the program's facts as JSON (the screens' layout, the
# generators, the start-up failures), which the scripts and checks read instead of the
# program's headers. The layout is written by tools/facts/FactsJson.cpp, which the browser
# tests' helper (tarvo_web_reference, cmake/TarvoWebTests.cmake) links too: it reads only the
# layout's constants, so that helper still needs nothing of the program's library.
# Its header names the JSON library's value type (nlohmann/json_fwd.hpp); FactsJson.cpp is the
# tool's one file that compiles the library (cmake/TarvoJson.cmake).
add_library(tarvo_facts_json STATIC tools/facts/FactsJson.cpp)
target_include_directories(tarvo_facts_json PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/facts ${CMAKE_CURRENT_SOURCE_DIR}/src
  ${SDL_INCLUDE_DIR} ${TARVO_IMAGE_TEXT_INCLUDE_DIRS})
target_link_libraries(tarvo_facts_json PUBLIC tarvo_json)
target_link_libraries(tarvo_facts_json PRIVATE tarvo_warnings)

add_executable(tarvo_facts tools/ProgramFacts.cpp)
target_link_libraries(tarvo_facts PRIVATE tarvo_facts_json tarvo_lib)
target_link_libraries(tarvo_facts PRIVATE tarvo_warnings)

if(TARVO_TESTS)
  # The checks that read the facts find the tool through TARVO_FACTS_TOOL (the tests are
  # declared in CMakeLists.txt).
  set_property(TEST start_failures APPEND PROPERTY ENVIRONMENT "TARVO_FACTS_TOOL=$<TARGET_FILE:tarvo_facts>")
  if(TEST readme_picture)
    set_property(TEST readme_picture APPEND PROPERTY ENVIRONMENT "TARVO_FACTS_TOOL=$<TARGET_FILE:tarvo_facts>")
  endif()
  add_test(NAME media
    COMMAND ${TARVO_DEBIAN_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/media_check.py
      --maze-tool $<TARGET_FILE:tarvo_maze_picture>
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  # Not "headless": it needs Debian's python3-pil and python3-fonttools, which the test command
  # installs while the normal build and its headless tests run.
  set_tests_properties(media PROPERTIES LABELS media TIMEOUT 600)
  # The test runs the tool: build it with the suite.
  if(TARGET tarvo_tests)
    add_dependencies(tarvo_tests tarvo_maze_picture)
  endif()
endif()
