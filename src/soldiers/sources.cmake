list(APPEND VORLAN_CORE_SOURCES
    src/soldiers/soldier_edit.cpp
    src/soldiers/soldier_file.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/soldiers/soldier_pictures.cpp
    src/soldiers/soldier_tab.cpp
    src/soldiers/soldier_tools_panel.cpp
)
