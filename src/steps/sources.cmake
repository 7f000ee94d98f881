list(APPEND VORLAN_CORE_SOURCES
    src/steps/file_table.cpp
)
