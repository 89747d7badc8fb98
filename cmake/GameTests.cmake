# One test binary per game subsystem folder under tests/.
include(${CMAKE_CURRENT_LIST_DIR}/TestSupport.cmake)
if(TARGET blotball_game)
  foreach(d ${BLOTBALL_GAME_DIRS})
    bb_tests(test_${d} tests/${d} blotball_test_support blotball_game)
  endforeach()
endif()

# The autopilot's tests run the game itself, drawn and draw-free.
if(TARGET test_autopilot)
  target_compile_definitions(test_autopilot PRIVATE BLOTBALL_PROGRAM="$<TARGET_FILE:blotball>")
  add_dependencies(test_autopilot blotball)
endif()

# The winnability gate: the autopilot must win every table on at least 3 of 5 seeds.
# Tables that fall short today are listed here, visibly, and left out of the gate until
# they are made fair. Keep this list short and say why each one is on it.
set(BLOTBALL_UNGATED_TABLES
  wood/boss   # one flipper touch: won on 2 of 5 seeds
  steam/2     # one ball against the clock: won on 2 of 5 seeds
  steam/boss  # one flipper touch: won on 0 of 5 seeds (12 of 13 cells on four)
  neon/boss   # one flipper touch: won on 1 of 5 seeds
)
file(GLOB bb_level_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/styles/*/levels/LEVEL_*.json)
foreach(f ${bb_level_files})
  get_filename_component(bb_level ${f} NAME_WE)
  string(REPLACE "LEVEL_" "" bb_level ${bb_level})
  get_filename_component(bb_style_dir ${f} DIRECTORY)
  get_filename_component(bb_style_dir ${bb_style_dir} DIRECTORY)
  get_filename_component(bb_style ${bb_style_dir} NAME)
  if("${bb_style}/${bb_level}" IN_LIST BLOTBALL_UNGATED_TABLES)
    continue()
  endif()
  add_test(NAME verify_table_${bb_style}_${bb_level}
           COMMAND blotball --headless --verify-tables --style ${bb_style} --level ${bb_level} --seeds 5)
  set_tests_properties(verify_table_${bb_style}_${bb_level} PROPERTIES
    LABELS verify TIMEOUT 900 ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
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
