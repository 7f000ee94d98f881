list(APPEND VORLAN_UI_SOURCES
    src/widgets/editor_tab.cpp
    src/widgets/input_field.cpp
    src/widgets/sub_panel.cpp
    src/widgets/view_only.cpp
)
