# SPDX-FileCopyrightText: TAVO developers
# SPDX-License-Identifier: LicenseRef-TAVO
#
# tavo_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
#   A static library for one folder, with the alias tavo::<name> and the folder's parent
#   on the include path, so code includes "common/win1252codec.h".
#
# tavo_add_test(<name> SOURCES ... LIBS ... [SHARDS <n>])
#   One GoogleTest executable per library, linked to the shared test support (a gtest main
#   with a QApplication on the offscreen platform). CTest runs it as one process: a process a
#   case cost seconds of start-up each, which summed to most of a test run. A long executable
#   is split into <n> groups by GoogleTest's own sharding so the groups run side by side. A
#   failure names its cases in the output; one case runs alone with --gtest_filter.
#
# tavo_program_path(<target> <source> <macro> <path>)
#   Gives one source of <target> a path the build makes (a program, a folder) as a string macro.
#
# tavo_add_program(<name> SOURCES ... LIBS ...)
#   A program with its embedded version stamp.

function(tavo_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    add_library(tavo::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

function(tavo_add_test name)
    cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} tavo::testsupport GTest::gtest GTest::gmock)
    if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${TAVO_TEST_TIMEOUT})
        return()
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${name}/${shard} COMMAND ${name})
        set_tests_properties(${name}/${shard} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
            TIMEOUT ${TAVO_TEST_TIMEOUT})
    endforeach()
endfunction()

# Only that one source gets the path: an absolute path on a whole target's command line would
# keep every one of its objects out of the compiler cache of a checkout in another folder.
function(tavo_program_path target source macro path)
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY
        COMPILE_DEFINITIONS "${macro}=\"${path}\"")
endfunction()

function(tavo_add_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(TAVO_PROGRAM_NAME ${name})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/versionstamp.cpp.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${name}_versionstamp.cpp @ONLY)
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${name}_versionstamp.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# tavo_add_fuzz_target(<name> SOURCES ... [CORPUS <folder>] INSTRUMENT <library targets> LIBS ...)
#   A libFuzzer target with AddressSanitizer and UndefinedBehaviorSanitizer. The libraries it
#   exercises are instrumented too, so the fuzzer sees their coverage; system libraries are
#   not. Only clang has libFuzzer: with another compiler the target is left out with a warning.
#   In a build with tests instead, the same sources under the same name are linked to a replayer
#   that reads every seed in CORPUS (default "corpus", beside the source) once, as an ordinary
#   test: a fast check that no seed that once ran clean crashes now, under the sanitizers in
#   their pass.
function(tavo_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;INSTRUMENT;LIBS" ${ARGN})
    if(NOT ARG_CORPUS)
        set(ARG_CORPUS corpus)
    endif()
    if(NOT TAVO_FUZZ)
        if(TAVO_BUILD_TESTS)
            add_executable(${name} ${ARG_SOURCES})
            target_link_libraries(${name} PRIVATE ${ARG_LIBS} tavo::fuzzreplay)
            add_test(NAME ${name}_replay
                     COMMAND ${name} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
            set_tests_properties(${name}_replay PROPERTIES
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${TAVO_TEST_TIMEOUT})
        endif()
        return()
    endif()
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(WARNING "TAVO_FUZZ: ${name} needs clang's libFuzzer and is not built with "
                        "${CMAKE_CXX_COMPILER_ID}; configure with CC=clang CXX=clang++")
        return()
    endif()
    set(sanitizers address,undefined)
    foreach(library ${ARG_INSTRUMENT})
        target_compile_options(${library} PRIVATE
            -fsanitize=fuzzer-no-link,${sanitizers} -fno-sanitize-recover=all
            -fno-omit-frame-pointer)
    endforeach()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE
        -fsanitize=fuzzer,${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,${sanitizers})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# A whole test program under the sanitizers on two cores.
set(TAVO_TEST_TIMEOUT 1500 CACHE STRING "Seconds one test program may run")
