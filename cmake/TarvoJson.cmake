# JSON: nlohmann-json 3, header only, from Debian's nlohmann-json3-dev, for the few files that
# write or read JSON (the screen's description for the browser page, the facts tool and the
# browser tests' helper). Its header costs seconds of compiling in every file that includes it,
# so only those files do, through the target tarvo_json; no header of the program includes it.
#
# The Windows and browser builds are cross-builds, whose searches look only inside their own
# folders (CMAKE_FIND_ROOT_PATH): they take the header from where the Debian package put it for
# this machine. It is plain C++ and the same for every target. Their compilers see a folder of
# the build that holds nlohmann/ alone, never the whole of this machine's /usr/include, whose
# other headers are not for them.
add_library(tarvo_json INTERFACE)
if(CMAKE_CROSSCOMPILING)
  find_package(nlohmann_json 3 CONFIG REQUIRED PATHS /usr NO_CMAKE_FIND_ROOT_PATH)
  get_target_property(json_package_include nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
  find_path(TARVO_JSON_INCLUDE_DIR nlohmann/json.hpp
    PATHS ${json_package_include} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT TARVO_JSON_INCLUDE_DIR)
    message(FATAL_ERROR "nlohmann/json.hpp is not in ${json_package_include}, where nlohmann_json's package says it is")
  endif()
  set(json_only ${CMAKE_CURRENT_BINARY_DIR}/json-include)
  file(MAKE_DIRECTORY ${json_only})
  file(CREATE_LINK ${TARVO_JSON_INCLUDE_DIR}/nlohmann ${json_only}/nlohmann SYMBOLIC)
  target_include_directories(tarvo_json SYSTEM INTERFACE ${json_only})
else()
  find_package(nlohmann_json 3 CONFIG REQUIRED)
  target_link_libraries(tarvo_json INTERFACE nlohmann_json::nlohmann_json)
endif()
