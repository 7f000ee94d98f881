# The demo game folders' generator. It shares the slot builder with the tests but not their
# test framework.
add_executable(vorlan-make-demo tools/demo/make_demo.cpp tools/demo/demo_research.cpp
               tools/demo/demo_forces.cpp tests/fixtures/slot_builder.cpp)
target_include_directories(vorlan-make-demo PRIVATE tests/fixtures)
target_link_libraries(vorlan-make-demo PRIVATE vorlan_core)
