# The tools that make files of the repository from the program's own code.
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

if(TARVO_TESTS)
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
