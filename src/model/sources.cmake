list(APPEND VORLAN_CORE_SOURCES
    src/model/base_record.cpp
    src/model/spiel_daten.cpp
)
