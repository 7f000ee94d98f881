list(APPEND VORLAN_CORE_SOURCES
    src/config/configuration.cpp
)
