list(APPEND VORLAN_UI_SOURCES src/session/ufo_save_window.cpp)
