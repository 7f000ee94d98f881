list(APPEND VORLAN_CORE_SOURCES
    src/bases/base_dat.cpp
    src/bases/base_dat_layout.cpp
    src/bases/base_file.cpp
    src/bases/base_grid.cpp
    src/bases/base_input.cpp
    src/bases/base_list.cpp
    src/bases/base_record.cpp
    src/bases/base_stores.cpp
)
