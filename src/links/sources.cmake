list(APPEND VORLAN_CORE_SOURCES
    src/links/link_table.cpp
    src/links/transfer_links.cpp
)
