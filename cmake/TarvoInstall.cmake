# Installing Tarvo as a desktop program (cmake --install BUILD --prefix P) and packing it as
# a Debian package (cpack -G DEB in the build folder).
#
#   P/libexec/tarvo/tarvo          the program itself, which reads Media/... relative to
#                                  its working directory
#   P/share/tarvo/Media            the font and the pictures
#   P/games/tarvo                  the launcher: starts the program in P/share/tarvo
#   P/share/applications, P/share/metainfo, P/share/icons/hicolor, P/share/man/man6,
#   P/share/doc/tarvo              desktop entry, AppStream data, icons, manual, copyright
#
# The launcher finds P from its own place, so staging (DESTDIR) and moving the installed
# tree work. The desktop entry names the launcher by its full path, which is only known
# when installing (--prefix may differ from CMAKE_INSTALL_PREFIX): it is written then.

include(GNUInstallDirs)

set(TARVO_INSTALL_GAMESDIR "games" CACHE STRING "Folder of the launcher, relative to the prefix")
set(TARVO_PRIVATE_DIR "${CMAKE_INSTALL_LIBEXECDIR}/tarvo")
set(TARVO_DATA_DIR "${CMAKE_INSTALL_DATADIR}/tarvo")
foreach(dir TARVO_INSTALL_GAMESDIR TARVO_PRIVATE_DIR TARVO_DATA_DIR CMAKE_INSTALL_DATADIR CMAKE_INSTALL_MANDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, so that the launcher finds the program: ${${dir}}")
  endif()
endforeach()

set(TARVO_APP_ID "nl.quibrant.tarvo")
set(TARVO_DATA_SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/data")
set(TARVO_GENERATED "${CMAKE_CURRENT_BINARY_DIR}/install-data")

# The launcher, with the way from its folder back to the prefix.
file(RELATIVE_PATH TARVO_LAUNCHER_TO_PREFIX "/prefix/${TARVO_INSTALL_GAMESDIR}" "/prefix")
configure_file("${TARVO_DATA_SOURCE}/tarvo.in" "${TARVO_GENERATED}/tarvo" @ONLY)
configure_file("${TARVO_DATA_SOURCE}/${TARVO_APP_ID}.metainfo.xml.in"
               "${TARVO_GENERATED}/${TARVO_APP_ID}.metainfo.xml" @ONLY)
configure_file("${TARVO_DATA_SOURCE}/tarvo.6" "${TARVO_GENERATED}/tarvo.6" @ONLY)

# The copyright file: Tarvo's own statement, then the font's as Media carries it.
configure_file("${TARVO_DATA_SOURCE}/copyright.in" "${TARVO_GENERATED}/copyright.head" @ONLY)
file(READ "${TARVO_GENERATED}/copyright.head" TARVO_COPYRIGHT_HEAD)
file(READ "${CMAKE_CURRENT_SOURCE_DIR}/Media/LICENSE-font.txt" TARVO_FONT_LICENCE)
file(WRITE "${TARVO_GENERATED}/copyright.new" "${TARVO_COPYRIGHT_HEAD}${TARVO_FONT_LICENCE}")
configure_file("${TARVO_GENERATED}/copyright.new" "${TARVO_GENERATED}/copyright" COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Media/LICENSE-font.txt")

set(TARVO_PACKAGE_MAINTAINER "Quibrant <tarvo@quibrant.invalid>" CACHE STRING
  "Maintainer of the Debian package, also named in its changelog")
configure_file("${TARVO_DATA_SOURCE}/changelog.in" "${TARVO_GENERATED}/changelog" @ONLY)

# Manual pages and the changelog go compressed, as Debian keeps them.
find_program(TARVO_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT "${TARVO_GENERATED}/tarvo.6.gz"
  COMMAND "${TARVO_GZIP}" -9 -n -k -f "${TARVO_GENERATED}/tarvo.6"
  DEPENDS "${TARVO_GENERATED}/tarvo.6"
  VERBATIM)
add_custom_command(
  OUTPUT "${TARVO_GENERATED}/changelog.gz"
  COMMAND "${TARVO_GZIP}" -9 -n -k -f "${TARVO_GENERATED}/changelog"
  DEPENDS "${TARVO_GENERATED}/changelog"
  VERBATIM)
add_custom_target(tarvo_install_data ALL
  DEPENDS "${TARVO_GENERATED}/tarvo.6.gz" "${TARVO_GENERATED}/changelog.gz")

install(TARGETS tarvo RUNTIME DESTINATION "${TARVO_PRIVATE_DIR}")
# (Media/standins only in place of their namesakes in a build with the stand-ins.)
include(cmake/TarvoMedia.cmake)
tarvo_media_files(TARVO_INSTALLED_MEDIA)
install(FILES ${TARVO_INSTALLED_MEDIA} DESTINATION "${TARVO_DATA_DIR}/Media")
install(PROGRAMS "${TARVO_GENERATED}/tarvo" DESTINATION "${TARVO_INSTALL_GAMESDIR}")
install(FILES "${TARVO_GENERATED}/${TARVO_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${TARVO_GENERATED}/tarvo.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${TARVO_GENERATED}/copyright" "${TARVO_GENERATED}/changelog.gz"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tarvo")
foreach(size 48x48 128x128 256x256)
  install(FILES "${TARVO_DATA_SOURCE}/icons/${size}/tarvo.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps")
endforeach()
install(FILES "${TARVO_DATA_SOURCE}/icons/scalable/tarvo.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The desktop entry, written when installing: its Exec is the launcher's full path under the
# prefix of that installation, quoted as the desktop entry format asks when it has to be.
install(CODE "
  set(TARVO_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${TARVO_INSTALL_GAMESDIR}/tarvo\")
  include(\"${CMAKE_CURRENT_SOURCE_DIR}/cmake/TarvoDesktopExec.cmake\")
  tarvo_desktop_exec(TARVO_DESKTOP_EXEC \"\${TARVO_LAUNCHER}\")
  # One folder per destination, so that installations into different places at the same
  # time do not write the same file.
  string(MD5 TARVO_DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(TARVO_DESKTOP_FILE \"${TARVO_GENERATED}/desktop-\${TARVO_DESTINATION}/${TARVO_APP_ID}.desktop\")
  configure_file(\"${TARVO_DATA_SOURCE}/${TARVO_APP_ID}.desktop.in\" \"\${TARVO_DESKTOP_FILE}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"\${TARVO_DESKTOP_FILE}\")
")

# ---------------------------------------------------------------------------------------
# The Debian package: cpack -G DEB in the build folder.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tarvo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Quibrant")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "tarvo")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch how mazes are made and solved")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description; cpack puts the summary above it and indents it as the control
# file asks (an empty line becomes " .").
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tarvo shows, in Dutch, how mazes are made and solved. Pick one of four
generators (wall grower, hunt and kill, binary tree, Prim's), a size and a
tempo: Tarvo builds the maze step by step, floods it breadth-first from the
top-left cell, traces the shortest route back and shows it.

An explanation screen with live examples describes each algorithm. One small
window, used with the mouse alone.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# ---------------------------------------------------------------------------------------
# Tests of the installation: the validators and the launcher (a script), and the installed
# program in a real window (the Installed rows of tests/window/WindowWayTest.cpp), which
# installs this build.

# A Linux build with the stand-ins (TARVO_STANDINS) is one for the tests: its program loads
# the stand-ins as a library of the build folder, which no installation holds. The
# installation and the package are checked in the build that makes them, without it.
if(TARVO_TESTS AND (WIN32 OR EMSCRIPTEN OR NOT TARVO_STANDINS))
  add_test(NAME install_check
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/install_check.sh" "${CMAKE_COMMAND}" "${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties(install_check PROPERTIES LABELS install TIMEOUT 300)
  # The Debian package as docs/install.md makes it: its fields, dependencies, files and lintian.
  add_test(NAME package_check
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/package_check.sh" "${CMAKE_CPACK_COMMAND}"
      "${CMAKE_CURRENT_BINARY_DIR}" "${PROJECT_VERSION}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set_tests_properties(package_check PROPERTIES LABELS install TIMEOUT 300)
endif()
if(TARGET tarvo_window_tests)
  target_compile_definitions(tarvo_window_tests PRIVATE
    TARVO_CMAKE_COMMAND="${CMAKE_COMMAND}"
    TARVO_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  add_dependencies(tarvo_window_tests tarvo_install_data)
endif()
