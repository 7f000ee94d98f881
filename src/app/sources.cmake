list(APPEND VORLAN_UI_SOURCES
    src/app/launcher_window.cpp
    src/app/program_windows.cpp
    src/app/qt_dialogs.cpp
    src/app/stub_windows.cpp
    src/app/title_picture.cpp
)
