list(APPEND VORLAN_CORE_SOURCES
    src/session/backup.cpp
    src/session/edit_history.cpp
    src/session/file_steps.cpp
    src/session/session.cpp
    src/session/slots.cpp
)
