set(VORLAN_CLI_SOURCES src/cli/main.cpp)
# Apart from main, so that the core tests can run the commands without a process.
set(VORLAN_CLI_LIBRARY_SOURCES
    src/cli/apply.cpp
    src/cli/apply_sections.cpp
    src/cli/cli.cpp
    src/cli/console_dialogs.cpp
    src/cli/diff.cpp
    src/cli/dump.cpp
    src/cli/dump_bases.cpp
    src/cli/dump_research.cpp
    src/cli/dump_soldiers.cpp
    src/cli/dump_crafts.cpp
)
