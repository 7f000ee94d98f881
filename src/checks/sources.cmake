list(APPEND VORLAN_CORE_SOURCES
    src/checks/finding_place.cpp
    src/checks/save_check.cpp
)
