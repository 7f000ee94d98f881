list(APPEND VORLAN_CORE_SOURCES
    src/globals/funding.cpp
    src/globals/global_files.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/globals/funding_tab.cpp
    src/globals/info_tab.cpp
    src/globals/misc_tab.cpp
)
