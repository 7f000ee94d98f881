list(APPEND VORLAN_CORE_SOURCES
    src/craft/craft_dat_layout.cpp
    src/craft/craft_edit.cpp
    src/craft/craft_file.cpp
)
