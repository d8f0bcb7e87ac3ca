# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain
# (g++-mingw-w64-x86-64): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TAZU_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAZU_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${TAZU_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${TAZU_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TAZU_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One executable that needs no DLL of the toolchain beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
