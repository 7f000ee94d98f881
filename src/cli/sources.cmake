set(VORLAN_CLI_SOURCES src/cli/main.cpp)
