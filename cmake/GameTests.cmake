# One test binary per game subsystem folder under tests/.
if(TARGET blotball_game)
  foreach(d ${BLOTBALL_GAME_DIRS})
    bb_tests(test_${d} tests/${d} blotball_game)
  endforeach()
endif()
include(cmake/ToolTests.cmake)
