list(APPEND VORLAN_CORE_SOURCES
    src/checks/save_check.cpp
)
