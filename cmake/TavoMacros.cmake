# SPDX-FileCopyrightText: TAVO developers
# SPDX-License-Identifier: LicenseRef-TAVO
#
# tavo_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
#   A static library for one folder, with the alias tavo::<name> and the folder's parent
#   on the include path, so code includes "common/win1252codec.h".
#
# tavo_add_test(<name> SOURCES ... LIBS ...)
#   One GoogleTest executable per library, linked to the shared test support (a gtest main
#   with a QApplication on the offscreen platform); cases are discovered by CTest.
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
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} tavo::testsupport GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TAVO_BUILD_DIR=${PROJECT_BINARY_DIR}"
                   TIMEOUT 120)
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

# tavo_add_fuzz_target(<name> SOURCES ... INSTRUMENT <library targets> LIBS ...)
#   A libFuzzer target with AddressSanitizer and UndefinedBehaviorSanitizer. The libraries it
#   exercises are instrumented too, so the fuzzer sees their coverage; system libraries are
#   not. Only clang has libFuzzer: with another compiler the target is left out with a warning.
function(tavo_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;INSTRUMENT;LIBS" ${ARGN})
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

include(GoogleTest)
