# Shared build settings and the helpers every folder uses to declare its library or tests.

# Sources are found by glob so that adding a file never means editing a list.
# CONFIGURE_DEPENDS re-runs the glob on every build.

add_library(wg_options INTERFACE)
target_include_directories(wg_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(wg_options INTERFACE
  -Wall -Wextra
  # The program heaps hand out 8-byte aligned blocks (see Library/Platform/MemoryLayer.cpp);
  # types aligned beyond that must reach the aligned allocation operators.
  -faligned-new=8)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang stops constant evaluation far sooner than gcc; the compile-time checks of the
  # built-in tables need more steps.
  target_compile_options(wg_options INTERFACE -fconstexpr-steps=100000000)
endif()
# lld links the debug-heavy test programs in a fraction of the time of the default linker;
# every build links dozens of them. (Debian's mold 1.10 aborted linking the largest test
# program: its table of merged debug strings overflowed.)
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" WG_HAVE_LLD)
if(WG_HAVE_LLD)
  target_link_options(wg_options INTERFACE -fuse-ld=lld)
endif()
if((WG_UNITY_LIBRARIES OR WG_UNITY_TESTS) AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch gcc takes every source after the first for a header, and warns of each type
  # from an anonymous namespace of an earlier source that a later one's class holds.
  target_compile_options(wg_options INTERFACE -Wno-subobject-linkage)
endif()
if(WG_SANITIZE)
  # A test program's own sources leave out the checks of undefined behaviour (see
  # wg_test_sanitizers). The code under test is optimised a little: the whole-program tests
  # spend their time in it (drawing, physics, mixing), and unoptimised under both sanitizers
  # they ran for many minutes; the test sources, compiled once and run little, stay at -O0.
  # -Og, not -O1: on two cores the code under test compiled in 73 % of the time (1,765 s of
  # compile jobs against 2,404), and the tests that run it took no longer (521 s against 675).
  target_compile_options(wg_options INTERFACE
    $<IF:$<BOOL:$<TARGET_PROPERTY:WG_TEST_CODE>>,-fsanitize=address,-fsanitize=address$<COMMA>undefined>
    $<$<NOT:$<BOOL:$<TARGET_PROPERTY:WG_TEST_CODE>>>:-Og>
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(wg_options INTERFACE -fsanitize=address,undefined)
endif()
if(WG_TSAN)
  target_compile_options(wg_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(wg_options INTERFACE -fsanitize=thread)
endif()

# wg_folder_sources(<out>): every .cpp of the calling folder and of its sub-folders, except
# the sub-folders with a CMakeLists.txt of their own: those are libraries (or tests) of their
# own, one per folder.
function(wg_folder_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(kept)
  foreach(source IN LISTS sources)
    set(ours TRUE)
    foreach(own_list IN LISTS own_lists)
      get_filename_component(own_folder ${own_list} DIRECTORY)
      string(FIND "${source}" "${own_folder}/" position)
      if(position EQUAL 0)
        set(ours FALSE)
        break()
      endif()
    endforeach()
    if(ours)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# wg_library(<name> [DEPS <targets>...])
# A static library of the calling folder (see wg_folder_sources). DEPS name what its code calls
# or includes; they lie below it (scripts/check-layers.py checks the includes).
function(wg_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  wg_folder_sources(sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC wg_options ${ARG_DEPS})
  else()
    # Headers only, so far.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE wg_options ${ARG_DEPS})
  endif()
endfunction()

# wg_test_program(<name>)
# Registers a test program with CTest as one test that runs all of its tests in one process.
# Starting a process costs more than most tests (under the sanitizers a graphics test spent
# most of its three seconds starting up), so a program's tests share one; they must therefore
# leave nothing behind for the next test. GTEST_BRIEF keeps a passing run's log to its summary.
# The programs named in WG_THREAD_TESTS (Tests/CMakeLists.txt) carry the label "threads" and
# belong to the target ThreadTests: the ThreadSanitizer build builds and runs only those. The
# programs named in WG_SAMPLE_DISC_TESTS read the sample disc one test writes before them.
function(wg_test_program name)
  add_test(NAME ${name} COMMAND ${name})
  set(environment "GTEST_BRIEF=1")
  set(properties TIMEOUT 900)
  if(name IN_LIST WG_THREAD_TESTS)
    list(APPEND properties LABELS threads)
    add_dependencies(ThreadTests ${name})
  endif()
  if(WG_TSAN)
    # A report ends the program at once with a failing exit code, so the test fails.
    list(APPEND environment
         "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/Tests/ThreadSanitizer.supp:halt_on_error=1:exitcode=66:second_deadlock_stack=1")
  endif()
  if(WG_TESTS_SAMPLE_DISC AND name IN_LIST WG_SAMPLE_DISC_TESTS)
    list(APPEND environment "WINTER_GAMES_WRITTEN_SAMPLE_DISC=${WG_TESTS_SAMPLE_DISC}")
    list(APPEND properties FIXTURES_REQUIRED WrittenSampleDisc)
  endif()
  set_tests_properties(${name} PROPERTIES ${properties} ENVIRONMENT "${environment}")
endfunction()

# wg_test_suites_apart(<program> <suite>...)
# Runs the named suites of a test program as CTest tests of their own (<program>.<suite>), with
# the program's timeout, environment, labels and fixtures, and leaves them out of the program's own test:
# for suites that take minutes under the sanitizers, which CTest then runs beside the rest.
function(wg_test_suites_apart program)
  get_test_property(${program} TIMEOUT timeout)
  get_test_property(${program} ENVIRONMENT environment)
  get_test_property(${program} LABELS labels)
  get_test_property(${program} FIXTURES_REQUIRED fixtures)
  set(left_out)
  foreach(suite IN LISTS ARGN)
    set(name ${program}.${suite})
    add_test(NAME ${name} COMMAND ${program} --gtest_filter=${suite}.*:*/${suite}.*)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${environment}")
    if(labels)
      set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    endif()
    if(fixtures)
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
    endif()
    list(APPEND left_out ${suite}.* */${suite}.*)
  endforeach()
  list(JOIN left_out : filter)
  set_property(TEST ${program} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${filter}")
endfunction()

# wg_tests_first(<seconds> <test>...)
# Tells CTest that the named tests of the calling folder take about <seconds> under the
# sanitizers, so that a fresh build starts them before the short ones (CTest orders by cost,
# which it learns only from a previous run): a long test started last ran on alone at the end
# of the CI's run while the other core idled.
function(wg_tests_first seconds)
  set_tests_properties(${ARGN} PROPERTIES COST ${seconds})
endfunction()

# wg_test_sanitizers(<target>)
# In the sanitizer build the code under test carries both sanitizers; a test program's own
# sources carry AddressSanitizer only. Their checks of undefined behaviour made each test source
# two thirds dearer to compile (the assertion macros expand into much code), and the code they
# would check is the library code, which keeps them; the program still links both runtimes.
# The precompiled test header takes the same options, or no test source could use it.
function(wg_test_sanitizers target)
  set_target_properties(${target} PROPERTIES WG_TEST_CODE ON)
endfunction()

# wg_test_batches(<target>)
# In the builds that compile everything once (WG_UNITY_TESTS, the CI's), a test program's sources
# are compiled eight to a unit. A test source spends most of its compile parsing and
# instantiating the headers it shares with its neighbours: eight sources of one program took
# 52.5 s one by one and 22.7 s as one unit under the sanitizers, and test sources were two thirds
# of the sanitizer build. Names local to a test source must therefore differ from those of the
# other sources of its program. A developer's build keeps one unit a source, so that editing a
# test recompiles that test alone.
function(wg_test_batches target)
  if(WG_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# wg_test_framework_header()
# The test framework's headers cost over a second of every test source's compile; they are
# precompiled once, by the target wg_test_framework, and every test program (wg_test) takes
# the same header. Called once, before the first test program.
function(wg_test_framework_header)
  add_library(wg_test_framework OBJECT ${PROJECT_SOURCE_DIR}/Tests/TestFramework.cpp)
  target_link_libraries(wg_test_framework PRIVATE wg_options GTest::gtest GTest::gmock)
  wg_test_sanitizers(wg_test_framework)
  target_precompile_headers(wg_test_framework PRIVATE
    <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <functional>)
endfunction()

# wg_test(<name> DEPS <targets>...)
# One test program of the calling folder's tests (see wg_folder_sources), run through CTest
# (see wg_test_program).
function(wg_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  wg_folder_sources(sources)
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/Tests/TestMain.cpp)
  target_link_libraries(${name} PRIVATE wg_options ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM wg_test_framework)
  wg_test_sanitizers(${name})
  wg_test_batches(${name})
  wg_test_program(${name})
endfunction()
