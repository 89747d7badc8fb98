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

# The game's subsystems include only the ones below them (order in cmake/Game.cmake).
if(BLOTBALL_LAYER_ORDER)
  add_test(NAME LayerOrder.IncludesFollowTheOrder
           COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src "-DORDER=${BLOTBALL_LAYER_ORDER}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerOrder.cmake)
endif()

# The lines changed since the branch left main follow .clang-format (whole files are
# never reformatted for it).
add_test(NAME Format.ChangedLinesFollowClangFormat COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-format)
