if(TARGET blotball_game)
  bb_bench(bench_game bench/game blotball_game)
endif()
