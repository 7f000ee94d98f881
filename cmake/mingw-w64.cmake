# Cross-builds the core, vorlan-cli, vorlan-make-demo and the core tests for 64-bit Windows with
# Debian's MinGW-w64 in its POSIX thread model (std::thread and std::mutex need it):
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORLAN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORLAN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORLAN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VORLAN_MINGW_PREFIX}-windres)
set(CMAKE_AR ${VORLAN_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VORLAN_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")

# Headers and libraries only from the MinGW tree; programs (cmake, ninja) from the host. Without
# this, find_package would take the host's GoogleTest or nlohmann-json configuration, whose
# libraries are Linux ones.
set(CMAKE_FIND_ROOT_PATH /usr/${VORLAN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static C and C++ runtimes and winpthread: an .exe runs on its own, under Wine or on a Windows
# machine, with no MinGW DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

