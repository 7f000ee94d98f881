list(APPEND VORLAN_CORE_SOURCES
    src/session/backup.cpp
    src/session/file_table.cpp
    src/session/funding.cpp
    src/session/game_file.cpp
    src/session/global_files.cpp
    src/session/record_codec.cpp
    src/session/session.cpp
    src/session/slots.cpp
    src/session/spiel_daten.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/session/editor_tab.cpp
    src/session/funding_tab.cpp
    src/session/info_tab.cpp
    src/session/input_field.cpp
    src/session/misc_tab.cpp
    src/session/sub_panel.cpp
)
