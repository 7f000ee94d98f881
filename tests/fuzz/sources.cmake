# The slot fuzzer, the tool that packs slot folders into its seed inputs and the one that writes
# the slots of tied records it is seeded with besides the demo's. Built only with VORLAN_FUZZ, by
# clang, whose libFuzzer drives the target.
add_executable(vorlan-slot-fuzzer tests/fuzz/slot_fuzzer.cpp tests/fixtures/slot_operations.cpp)
target_include_directories(vorlan-slot-fuzzer PRIVATE tests/fixtures)
target_link_libraries(vorlan-slot-fuzzer PRIVATE vorlan_core)
target_link_options(vorlan-slot-fuzzer PRIVATE -fsanitize=fuzzer)
add_executable(vorlan-fuzz-pack tests/fuzz/pack_slot.cpp)
target_link_libraries(vorlan-fuzz-pack PRIVATE vorlan_core)
add_executable(vorlan-fuzz-slots tests/fuzz/seed_slots.cpp tests/fixtures/slot_builder.cpp)
target_include_directories(vorlan-fuzz-slots PRIVATE tests/fixtures)
target_link_libraries(vorlan-fuzz-slots PRIVATE vorlan_core)
