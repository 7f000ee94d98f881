# The one place that reaches the operating system; the other folders go through it.
list(APPEND VORLAN_CORE_SOURCES src/platform/file_system.cpp)
if(WIN32)
    list(APPEND VORLAN_CORE_SOURCES src/platform/file_system_windows.cpp)
else()
    list(APPEND VORLAN_CORE_SOURCES src/platform/file_system_posix.cpp)
endif()
