# suite_test(KIND NAME [LABELS label...] [EDITIONS edition...]
#            [NEEDS need...] [LIBRARIES library...] [SAMPLED]
#            [WINDOWS_FILTER filter] [TIMEOUT seconds]
#            [ENVIRONMENT variable=value...] [COMMAND word...])
#
# Declares a test once for every edition; the edition being built registers
# it its own way or leaves it out. Each edition's file (linux.cmake,
# windows/edition.cmake, web/edition.cmake) sets suite_edition and
# suite_capabilities and defines edition_gtest(target source labels
# windows_filter), which may build no target, and edition_command(name
# word...), which adds the test name.
#
# KIND is the test's first label: unit for code called in-process, e2e for
# the built programs, reference for comparisons with the C library or the
# x87 unit, which the Linux build alone has, posix for code called
# in-process on the operating system's own pipes, on Linux alone. LABELS adds more; slow marks what the dev preset
# leaves out. Every edition gives a test the same labels.
#
# NAME is a GoogleTest source, its path below tests/ without .cpp; each of
# its cases becomes a test of its own, named as GoogleTest names it. With
# COMMAND, NAME is the name of the one test that runs the command.
#
# EDITIONS are those that run the test: linux, windows, web. A unit test
# runs in every edition unless it says otherwise, any other test on Linux
# alone. NEEDS is what it needs of the build beyond its edition:
#   glibc    the C library's references (strtof_l, printf's exact digits)
#   x87      the x87 unit of an x86-64 processor
#   host     the build machine's own processor, not an emulated one
#   release  the release build that users get
# SAMPLED builds it with SAMPLED_CASES where the tests run under an
# emulator, too slow for the whole run. WINDOWS_FILTER
# selects the cases that also run against the Windows edition's programs.
function(suite_test kind name)
	cmake_parse_arguments(PARSE_ARGV 2 arg "SAMPLED"
		"WINDOWS_FILTER;TIMEOUT"
		"LABELS;EDITIONS;NEEDS;LIBRARIES;ENVIRONMENT;COMMAND")
	set(editions ${arg_EDITIONS})
	if(NOT editions AND kind STREQUAL "unit")
		set(editions linux windows web)
	elseif(NOT editions)
		set(editions linux)
	endif()
	if(NOT suite_edition IN_LIST editions)
		return()
	endif()
	foreach(need IN LISTS arg_NEEDS)
		if(NOT need IN_LIST suite_capabilities)
			return()
		endif()
	endforeach()
	set(labels ${kind} ${arg_LABELS})

	if(arg_COMMAND)
		edition_command(${name} ${arg_COMMAND})
		if(NOT TEST ${name})
			return()
		endif()
		set_tests_properties(${name} PROPERTIES LABELS "${labels}")
		if(arg_TIMEOUT)
			set_tests_properties(${name} PROPERTIES
				TIMEOUT ${arg_TIMEOUT})
		endif()
		if(arg_ENVIRONMENT)
			set_tests_properties(${name} PROPERTIES
				ENVIRONMENT "${arg_ENVIRONMENT}")
		endif()
		return()
	endif()

	get_filename_component(stem ${name} NAME)
	set(target ${kind}_${stem})
	edition_gtest(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp
		"${labels}" "${arg_WINDOWS_FILTER}")
	if(TARGET ${target})
		target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
		if(arg_SAMPLED AND CMAKE_CROSSCOMPILING_EMULATOR)
			target_compile_definitions(${target} PRIVATE
				SAMPLED_CASES)
		endif()
	endif()
endfunction()

# The edition's gtest_discover_tests for target, with labels (a list) on
# every case found; the call's last keyword must be PROPERTIES. CMake 3.25
# passes the properties to the discovered cases as one flat list, where a
# second label would be taken for a property's name, so a file that CTest
# reads after the cases were added gives them the whole list.
function(suite_discover_tests target labels)
	list(GET labels 0 kind)
	gtest_discover_tests(${target} ${ARGN} LABELS ${kind}
		TEST_LIST ${target}_cases)
	list(LENGTH labels count)
	if(count GREATER 1)
		set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
		file(WRITE ${file} "if(${target}_cases)\n"
			"\tset_tests_properties(\${${target}_cases} PROPERTIES\n"
			"\t\tLABELS \"${labels}\")\nendif()\n")
		set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
			${file})
	endif()
endfunction()
