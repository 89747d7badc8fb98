# The game's subsystems, one folder and one static library each, in their layer order:
# a subsystem may include and link only the ones before it (the engine is below them
# all). The order is written out in docs/architecture.md, and the LayerOrder test fails
# on an include against it. A folder under src/ that is not listed here goes on top.
set(BLOTBALL_GAME_DIRS core services sound achievements input table content gui round autopilot)

file(GLOB src_entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/*)
list(SORT src_entries)
foreach(d ${src_entries})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${d} AND NOT d STREQUAL "engine" AND NOT d IN_LIST BLOTBALL_GAME_DIRS)
    message(STATUS "src/${d} is not in the layer order; it sits on top of the game's subsystems")
    list(APPEND BLOTBALL_GAME_DIRS ${d})
  endif()
endforeach()

set(BLOTBALL_GAME_LIBS)
set(below engine_app)
foreach(d ${BLOTBALL_GAME_DIRS})
  file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
  if(NOT s)
    continue()
  endif()
  add_library(blotball_${d} STATIC ${s})
  target_include_directories(blotball_${d} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(blotball_${d} PUBLIC ${below})
  target_compile_definitions(blotball_${d} PUBLIC BLOTBALL_ASSETS_DIR="${BLOTBALL_ASSETS_DIR}")
  set(below blotball_${d})
  list(PREPEND BLOTBALL_GAME_LIBS blotball_${d})
endforeach()
string(REPLACE ";" " " layer_order "${BLOTBALL_GAME_DIRS}")
set(BLOTBALL_LAYER_ORDER "${layer_order}")

# The whole game layer as one target, for the game, its tests, benchmarks and tools.
if(BLOTBALL_GAME_LIBS)
  add_library(blotball_game INTERFACE)
  target_link_libraries(blotball_game INTERFACE ${BLOTBALL_GAME_LIBS})
endif()
