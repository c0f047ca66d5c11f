# Helpers shared by every layer's CMakeLists.txt.

# cpp-httplib: the local platform server's HTTP library and the test HTTP servers. It is a
# compiled library whose build defines must match, so every user links this one target,
# looked up once for the whole tree.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)

# Warnings are errors in our own code (not in system headers).
# -Wrestrict is off: GCC 12 reports false overlaps in std::string concatenation at -O2
# (GCC bug 105329).
# -Woverloaded-virtual: a method that hides a virtual one of its base by another
# signature is a mistake (an override that no longer overrides).
set(TAVIK_WARNINGS -Wall -Wextra -Wpedantic -Werror -Woverloaded-virtual
    -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TAVIK_WARNINGS -Wno-restrict)
endif()
# The fuzz build (clang) shows its warnings without failing on them: the GCC builds are
# the ones that hold the code to them.
if(TAVIK_FUZZ)
  list(REMOVE_ITEM TAVIK_WARNINGS -Werror)
endif()

# tavik_layer(NAME [DEPS target...]): a static library from every .cpp under the
# current folder, with the project root on the include path ("engine/scene/scene.h").
function(tavik_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TAVIK_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# tavik_test_suite(NAME [DEPS target...]): one GoogleTest program from every .cpp
# in the current folder; each test case becomes a CTest test.
function(tavik_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${name} PRIVATE ${TAVIK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tavik_test_support GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "TAVIK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
