# The host's parse bench: run by make bench, built by the tests' tree too, so the keys it takes
# from the tests' reference always compile.
include_guard(GLOBAL)
add_executable(parse-bench bench/parse_bench.cpp)
target_link_libraries(parse-bench PRIVATE morvane_core)
target_include_directories(parse-bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
morvane_warnings(parse-bench)
