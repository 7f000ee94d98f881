list(APPEND VORLAN_CORE_SOURCES
    src/changes/changes_lists.cpp
    src/changes/data_changes.cpp
)
