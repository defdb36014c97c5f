# Cross toolchain: Debian 12's MinGW-w64 (GCC 12, POSIX threads) for 64-bit Windows.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH="<qt>;<icu>;<deps>" ...
# Qt's host tools (moc, rcc, uic) are Debian's, of the same version: QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KV_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${KV_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KV_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER  ${KV_MINGW}-windres)
set(CMAKE_AR           /usr/bin/${KV_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${KV_MINGW}-ranlib CACHE FILEPATH "")

# Target headers and libraries: the MinGW sysroot and the prefixes given in
# CMAKE_PREFIX_PATH (Qt, ICU, nlohmann-json); programs are the host's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KV_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

if(NOT DEFINED QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Host Qt (moc, rcc, uic) of the same version")
endif()
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()

# The Wine emulator for tests and build-time programs is set in cmake/Windows.cmake,
# which knows where the DLLs are.
