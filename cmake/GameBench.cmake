include(${CMAKE_CURRENT_LIST_DIR}/TestSupport.cmake)
if(TARGET blotball_game)
  bb_bench(bench_game bench/game blotball_test_support blotball_game)
endif()
