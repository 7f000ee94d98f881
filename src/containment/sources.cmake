list(APPEND VORLAN_CORE_SOURCES
    src/containment/alien_file.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/containment/alien_panel.cpp
    src/containment/alien_tab.cpp
)
