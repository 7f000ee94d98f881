list(APPEND VORLAN_CORE_SOURCES
    src/transfers/transfer_edit.cpp
    src/transfers/transfer_file.cpp
)
list(APPEND VORLAN_UI_SOURCES
    src/transfers/transfer_panel.cpp
    src/transfers/transfer_tab.cpp
)
