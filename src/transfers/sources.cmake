list(APPEND VORLAN_CORE_SOURCES
    src/transfers/transfer_file.cpp
)
