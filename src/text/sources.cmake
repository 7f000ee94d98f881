list(APPEND VORLAN_CORE_SOURCES
    src/text/caption_table.cpp
    src/text/encoding.cpp
    src/text/name_list.cpp
    src/text/text_format.cpp
    src/text/text_table.cpp
    src/text/umlauts.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/text/caption_localiser.cpp
    src/text/name_list_fill.cpp
    src/text/qt_text.cpp
)
