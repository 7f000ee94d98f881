list(APPEND VORLAN_CORE_SOURCES
    src/research/research_edit.cpp
    src/research/research_files.cpp
    src/research/ufopaedia.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/research/research_columns.cpp
    src/research/research_projects_panel.cpp
    src/research/research_tab.cpp
    src/research/research_unlock_panel.cpp
    src/research/ufopaedia_panel.cpp
    src/research/ufopaedia_tab.cpp
)
