# The browser build, configured with Emscripten's toolchain by scripts/build-web.sh against
# the libraries it builds from Debian's sources (SDL 1.2 with its dummy video driver,
# libpng, FreeType, zlib). The program is tarvo.js and tarvo.wasm; tarvo.data holds the
# Media files for Emscripten's file system, where the program finds them relative to its
# working folder as everywhere else. The site wraps tarvo.wasm and tarvo.data into scripts
# (scripts/lib/web-site.py); its page hands both to the glue (instantiateWasm,
# getPreloadedPackage) and the address's seed to the program's environment (ENV).
#
# The program's side of the page is src/app/web/WebMain.cpp (the entry point in place of
# main.cpp); the page's side is linked in from src/app/web/tarvo_web.js. Every present of the
# program goes through the page's copy into the canvas: the link wraps SDL_UpdateRects.
set(TARVO_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/app/web)

add_executable(tarvo ${TARVO_WEB_DIR}/WebMain.cpp ${TARVO_WEB_DIR}/cPassSchedule.cpp)
target_link_libraries(tarvo PRIVATE tarvo_lib)
target_link_libraries(tarvo PRIVATE tarvo_warnings)
set_target_properties(tarvo PROPERTIES SUFFIX ".js")

# The files the program loads: the font and the pictures, the about picture the one that
# credits the libraries inside (their notes and licence go on the site as files of their own).
include(cmake/TarvoMedia.cmake)
tarvo_media_files(TARVO_WEB_MEDIA)
set(TARVO_WEB_PRELOAD "")
foreach(file ${TARVO_WEB_MEDIA})
  get_filename_component(name ${file} NAME)
  list(APPEND TARVO_WEB_PRELOAD "SHELL:--preload-file ${file}@Media/${name}")
endforeach()

target_link_options(tarvo PRIVATE
  -Wl,--wrap=SDL_UpdateRects
  "SHELL:--js-library ${TARVO_WEB_DIR}/tarvo_web.js"
  # A page only: no code for Node.js or workers.
  -sENVIRONMENT=web
  # Fonts at six sizes and the pictures fit the first memory size; growing stays possible.
  -sALLOW_MEMORY_GROWTH=1
  # The page sets TARVO_SEED in the program's environment before it starts.
  -sEXPORTED_RUNTIME_METHODS=ENV
  ${TARVO_WEB_PRELOAD})
set_property(TARGET tarvo APPEND PROPERTY LINK_DEPENDS ${TARVO_WEB_DIR}/tarvo_web.js ${TARVO_WEB_MEDIA})
