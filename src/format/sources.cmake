list(APPEND VORLAN_CORE_SOURCES
    src/format/game_file.cpp
    src/format/record_codec.cpp
)
