# Cross-builds Vorlan for 64-bit Windows with Debian's MinGW-w64 in its POSIX thread model
# (std::thread and std::mutex need it):
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#       [-DVORLAN_QT_MINGW=/path/to/a/Qt/built/for/MinGW-w64]
# Without VORLAN_QT_MINGW: the core, vorlan-cli, vorlan-make-demo and the core tests. With it: the
# window and its tests as well, against that Qt; its moc, rcc and uic are the host's (qt6-base-dev
# of the same version).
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
# The toolchain file is read again for every compiler check, which sees only the variables named
# here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORLAN_QT_MINGW)
if(VORLAN_QT_MINGW)
    list(PREPEND CMAKE_FIND_ROOT_PATH ${VORLAN_QT_MINGW})
    list(PREPEND CMAKE_PREFIX_PATH ${VORLAN_QT_MINGW}/lib/cmake)
    set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, whose moc, rcc and uic the build runs")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake CACHE PATH
        "The CMake files of the host's Qt")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)


