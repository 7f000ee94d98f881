list(APPEND VORLAN_CORE_SOURCES
    src/app/configuration.cpp
)
list(APPEND VORLAN_UI_SOURCES
)
