list(APPEND VORLAN_CORE_SOURCES
    src/soldiers/soldier_edit.cpp
    src/soldiers/soldier_file.cpp
)
