# Tests of the Python authoring tools: the table tool rebuilds the shipped templates from
# their descriptions, reads the one table list and names a bad description's file and
# object; the difficulty printer measures every table.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME tools.tables.make_tables
         COMMAND ${Python3_EXECUTABLE} -W error ${CMAKE_SOURCE_DIR}/tests/tools/tables/make_tables_test.py)
add_test(NAME tools.tables.difficulty
         COMMAND ${Python3_EXECUTABLE} -W error ${CMAKE_SOURCE_DIR}/tests/tools/tables/difficulty_test.py)
