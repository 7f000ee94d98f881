list(APPEND VORLAN_UI_SOURCES
    src/editor/changes_panel.cpp
    src/editor/save_check_panel.cpp
    src/editor/ufo_save_changes.cpp
    src/editor/ufo_save_window.cpp
)
