list(APPEND VORLAN_CORE_SOURCES
    src/config/configuration.cpp
    src/config/window_place.cpp
)
