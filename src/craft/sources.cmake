list(APPEND VORLAN_CORE_SOURCES
    src/craft/craft_dat_layout.cpp
    src/craft/craft_edit.cpp
    src/craft/craft_file.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/craft/craft_change_panel.cpp
    src/craft/craft_stores_panel.cpp
    src/craft/craft_tab.cpp
)
