# Tests of the Python authoring tools: the table tool rebuilds the shipped templates from
# their descriptions, reads the one table list and names a bad description's file and object.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME tools.tables.make_tables
         COMMAND ${Python3_EXECUTABLE} -W error ${CMAKE_SOURCE_DIR}/tests/tools/tables/make_tables_test.py)
