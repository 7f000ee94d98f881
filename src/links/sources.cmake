list(APPEND VORLAN_CORE_SOURCES
    src/links/transfer_links.cpp
)
