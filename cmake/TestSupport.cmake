# Scaffolding the game tests and benchmarks share (tests/support): a bare round on one
# table, a stand-in menu scene, fixtures. Never linked into the game.
if(TARGET blotball_game AND NOT TARGET blotball_test_support)
  file(GLOB support_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_library(blotball_test_support STATIC ${support_srcs})
  target_include_directories(blotball_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(blotball_test_support PUBLIC ${BLOTBALL_GAME_LIBS})
endif()
