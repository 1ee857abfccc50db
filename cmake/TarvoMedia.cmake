# The files a build installs or packs into the program's Media folder: the font and the
# pictures. A build with the program's own picture and text code (TARVO_STANDINS: the
# browser build, a Linux build for the tests; scripts/build-windows.sh packs the Windows zip
# the same way) takes each picture of Media/standins in place of the one of the same name,
# so that its about screen credits the libraries it contains (libpng, zlib, FreeType) rather
# than SDL_image and SDL_ttf. The program opens the same names everywhere.
include_guard(GLOBAL)

function(tarvo_media_files out)
  set(media "${CMAKE_CURRENT_SOURCE_DIR}/Media")
  file(GLOB files CONFIGURE_DEPENDS "${media}/*.ttf" "${media}/*.png")
  if(TARVO_STANDINS)
    file(GLOB own_code CONFIGURE_DEPENDS "${media}/standins/*.png")
    foreach(file ${own_code})
      get_filename_component(name "${file}" NAME)
      list(REMOVE_ITEM files "${media}/${name}")
    endforeach()
    list(APPEND files ${own_code})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
