# add_unit_test(<name> SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest executable and registers its cases with CTest.
# Tests run with MALVO_TEST_DATA pointing at tests/data and with a private
# configuration folder so they never read or write the user's settings.
include(GoogleTest)

function(add_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    MALVO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    MALVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "MALVO_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config"
    DISCOVERY_TIMEOUT 60)
endfunction()
