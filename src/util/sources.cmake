list(APPEND VORLAN_CORE_SOURCES
    src/util/decimal.cpp
    src/util/paths.cpp
)
