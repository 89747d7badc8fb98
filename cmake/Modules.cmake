# Helpers that turn a source folder into a library, a test binary or a benchmark.
# Sources are globbed so a new file needs no edit here.

set(BLOTBALL_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")
function(bb_module name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    # The default assets folder (resources by path; BLOTBALL_ASSETS_DIR in the environment wins).
    target_compile_definitions(${name} PRIVATE BLOTBALL_ASSETS_DIR="${BLOTBALL_ASSETS_DIR}")
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

function(bb_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE BLOTBALL_ASSETS_DIR="${BLOTBALL_ASSETS_DIR}")
  # Listed when ctest runs, not when the test program is linked: the table tests take
  # their cases from the level states, which change without a rebuild. A case is named
  # by its suite's name generator, else by its index, never by the printed bytes of its
  # parameter (they hold addresses, so the names would change from run to run).
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;BLOTBALL_QUIET=1"
    DISCOVERY_TIMEOUT 60)
endfunction()

function(bb_bench name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE BLOTBALL_ASSETS_DIR="${BLOTBALL_ASSETS_DIR}")
endfunction()
