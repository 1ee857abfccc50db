# Cross-building Tarvo for 64-bit Windows with Debian's MinGW-w64 compilers (the -posix
# variants, whose C++ library has std::thread and sleep_for), against the libraries that
# scripts/build-windows.sh builds into TARVO_WIN64_PREFIX. Everything is linked statically:
# tarvo.exe needs no DLL beside the ones Windows has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVO_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVO_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVO_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVO_MINGW_HOST}-windres)

if(NOT TARVO_WIN64_PREFIX)
  set(TARVO_WIN64_PREFIX "$ENV{TARVO_WIN64_PREFIX}")
endif()
if(NOT TARVO_WIN64_PREFIX)
  message(FATAL_ERROR "TARVO_WIN64_PREFIX must name the folder of the Windows libraries (scripts/build-windows.sh)")
endif()
# Passed on to the compiler checks, which read this file again.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVO_WIN64_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${TARVO_MINGW_HOST} "${TARVO_WIN64_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# CMake's FindSDL* modules look there.
set(ENV{SDLDIR} "${TARVO_WIN64_PREFIX}")
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# A window program without a console, the compiler's own libraries inside the program; the
# static libraries' own needs follow at the end of every link line: libpng needs zlib, and
# SDL the Windows system libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -mwindows -L${TARVO_WIN64_PREFIX}/lib")
# (A cache entry: CMake's Windows platform files would replace a plain variable.)
set(CMAKE_CXX_STANDARD_LIBRARIES
  "-lpng -lfreetype -lz -lSDL -luser32 -lgdi32 -lwinmm -lkernel32"
  CACHE STRING "Libraries linked into every program, after its own")
