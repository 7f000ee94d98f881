list(APPEND VORLAN_UI_SOURCES
    src/editor/ufo_save_window.cpp
)
