# One test binary per game subsystem folder under tests/.
include(${CMAKE_CURRENT_LIST_DIR}/TestSupport.cmake)
if(TARGET blotball_game)
  foreach(d ${BLOTBALL_GAME_DIRS})
    bb_tests(test_${d} tests/${d} blotball_test_support blotball_game)
  endforeach()
endif()

# The game's own command line: --help prints the usage and succeeds.
if(TARGET blotball)
  add_test(NAME Blotball.HelpPrintsTheUsageAndSucceeds
           COMMAND sh -c "out=$(\"$0\" --help) && case \"$out\" in *'usage: blotball'*) exit 0 ;; esac; exit 1"
                   $<TARGET_FILE:blotball>)
endif()
include(cmake/ToolTests.cmake)
