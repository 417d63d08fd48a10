# The native side of the Windows edition's tests, built by that edition in
# its linux/ folder: the end-to-end tests that run the Windows programs
# under Wine through this machine's terminals and pipes, with the Linux
# programs built too, whose digits theirs are compared with. Their cases
# are named windows.*, beside the Linux edition's own, and they share the
# Windows build's Wine server.

set(suite_edition windows)
target_compile_definitions(test_support PUBLIC
	WINDOWS_PROGRAM_DIR="${WINDOWS_PROGRAM_DIR}"
	WINDOWS_RUNNER="${WINDOWS_RUNNER}")
add_custom_target(windows_edition_tests)
add_dependencies(windows_edition_tests ${CALCULATORS})

# The unit tests and the scripts run in the Windows build itself.
function(edition_gtest target source labels windows_filter)
	list(GET labels 0 kind)
	if(NOT kind STREQUAL "e2e")
		return()
	endif()
	add_executable(${target} ${source})
	target_link_libraries(${target} PRIVATE test_support
		GTest::gtest_main)
	add_dependencies(windows_edition_tests ${target})
	if(windows_filter)
		set(filter TEST_FILTER ${windows_filter})
	endif()
	suite_discover_tests(${target} "${labels}" ${filter}
		DISCOVERY_TIMEOUT 30 TEST_PREFIX windows.
		PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED wine_server)
endfunction()

function(edition_command name)
endfunction()
