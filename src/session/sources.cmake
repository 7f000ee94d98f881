list(APPEND VORLAN_CORE_SOURCES
    src/session/backup.cpp
    src/session/edit_history.cpp
    src/session/file_reason.cpp
    src/session/file_steps.cpp
    src/session/game_search.cpp
    src/session/link_guard.cpp
    src/session/restore_journal.cpp
    src/session/save_journal.cpp
    src/session/session.cpp
    src/session/slot_images.cpp
    src/session/slot_lock.cpp
    src/session/slots.cpp
    src/session/step_place.cpp
)
