# The bench (make bench): the floor programs the editor is measured against, and the programs
# that measure. make test builds the host's parse bench (see host.cmake), and runs none.
if(WIN32)
  # The floor takes the window's facts from the reference's header alone: the reference's code
  # uses the C++ library, whose exception and formatting code would outweigh the editor.
  add_library(bench_floor STATIC bench/floor.cpp)
  target_link_libraries(bench_floor PUBLIC user32 gdi32)

  add_executable(floor-window WIN32 bench/floor_main.cpp)
  target_link_libraries(floor-window PRIVATE bench_floor)

  add_executable(click-bench bench/click_bench.cpp bench/control_description.cpp)
  target_link_libraries(click-bench PRIVATE morvane_win bench_floor)

  add_executable(startup-bench bench/startup_bench.cpp bench/control_description.cpp)
  target_link_libraries(startup-bench PRIVATE user32)

  set(bench_targets bench_floor floor-window click-bench startup-bench)
  # Built as the editor is, so neither side of a ratio is favoured by its flags.
  foreach(target ${bench_targets})
    morvane_release_code(${target})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    morvane_warnings(${target})
  endforeach()
  morvane_release_link(floor-window)
else()
  include(cmake/parse-bench.cmake)
endif()
