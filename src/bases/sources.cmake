list(APPEND VORLAN_CORE_SOURCES
    src/bases/base_dat.cpp
    src/bases/base_dat_layout.cpp
    src/bases/base_edit.cpp
    src/bases/base_file.cpp
    src/bases/base_grid.cpp
    src/bases/base_list.cpp
    src/bases/base_stores.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/bases/base_extra_panel.cpp
    src/bases/base_grid_widget.cpp
    src/bases/base_name_panel.cpp
    src/bases/base_picture_widget.cpp
    src/bases/base_stores_panel.cpp
    src/bases/base_tab.cpp
)
