list(APPEND VORLAN_CORE_SOURCES
    src/text/encoding.cpp
    src/text/text_format.cpp
    src/text/text_table.cpp
    src/text/umlauts.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/text/qt_text.cpp
)
