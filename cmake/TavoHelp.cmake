# SPDX-FileCopyrightText: TAVO developers
# SPDX-License-Identifier: LicenseRef-TAVO
#
# tavo_add_help(<target> PROJECT <project.qhp> OUTPUT <file.qch>)
#   Compiles a help project (its topic pages and pictures beside it) into a compressed help
#   file with qhelpgenerator at build time, through buildhelp.cmake, which fails the build on a
#   listed file that is missing or a link to a page the project does not hold.
find_package(Qt6 REQUIRED COMPONENTS ToolsTools)

set(TAVO_BUILDHELP_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/buildhelp.cmake)

function(tavo_add_help target)
    cmake_parse_arguments(ARG "" "PROJECT;OUTPUT" "" ${ARGN})
    get_filename_component(project ${ARG_PROJECT} ABSOLUTE)
    get_filename_component(project_dir ${project} DIRECTORY)
    # The files the project lists are the command's inputs: a topic edited rebuilds the help
    # file, a topic listed but missing stops the build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${project})
    file(READ ${project} text)
    string(REGEX MATCHALL "<file>[^<]*</file>" elements "${text}")
    set(inputs)
    foreach(element IN LISTS elements)
        string(REGEX REPLACE "</?file>" "" name "${element}")
        string(STRIP "${name}" name)
        list(APPEND inputs ${project_dir}/${name})
    endforeach()
    add_custom_command(OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -DQHELPGENERATOR=$<TARGET_FILE:Qt6::qhelpgenerator>
                -DPROJECT=${project} -DOUTPUT=${ARG_OUTPUT} -P ${TAVO_BUILDHELP_SCRIPT}
        DEPENDS ${project} ${inputs} ${TAVO_BUILDHELP_SCRIPT}
        COMMENT "Compiling the help file ${ARG_OUTPUT}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
