# The Windows edition's tests. Built for Windows: the unit tests, run under
# Wine. The tests that drive the programs need this machine's terminals and
# pipes, so a native build of the suite beside this one (in linux/) builds
# them, with the Linux programs that the digits are compared with; CTest
# runs its tests as part of this build's.
if(WIN32)
	set(BUILD_GMOCK OFF)
	set(INSTALL_GTEST OFF)
	add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest
		EXCLUDE_FROM_ALL)
	include(GoogleTest)
	# One Wine server for the whole test run, started first and ended
	# last, in this build's prefix only.
	add_test(NAME wine_server_starts COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
		--start-server)
	add_test(NAME wine_server_ends COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
		--end-server)
	set_tests_properties(wine_server_starts PROPERTIES
		FIXTURES_SETUP wine_server)
	set_tests_properties(wine_server_ends PROPERTIES
		FIXTURES_CLEANUP wine_server)

	function(add_windows_unit_test name)
		add_executable(${name} ../unit/${name}.cpp)
		target_link_libraries(${name} PRIVATE suite_options
			GTest::gtest_main ${ARGN})
		gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
			PROPERTIES TIMEOUT 120 LABELS unit
			FIXTURES_REQUIRED wine_server)
	endfunction()
	add_windows_unit_test(number_entry_test frame)
	add_windows_unit_test(key_decoder_test frame)
	add_windows_unit_test(template_test frame)
	add_windows_unit_test(gravity_test gravity)
	add_windows_unit_test(hops_test hops)
	add_windows_unit_test(arithmetic_fault_test frame)
	add_windows_unit_test(extended_test frame)

	include(ExternalProject)
	set(linux_dir ${CMAKE_BINARY_DIR}/linux)
	# Its words separated by commas, as the test support takes them.
	list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "," runner)
	ExternalProject_Add(linux_side
		SOURCE_DIR ${CMAKE_SOURCE_DIR}
		BINARY_DIR ${linux_dir}
		CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DSTRICT_WARNINGS=ON
			-DWINDOWS_PROGRAM_DIR=$<TARGET_FILE_DIR:abvcalc>
			-DWINDOWS_RUNNER=${runner}
		BUILD_COMMAND ${CMAKE_COMMAND} --build ${linux_dir}
			--target windows_edition_tests -j 4
		INSTALL_COMMAND ""
		BUILD_ALWAYS ON
		DEPENDS abvcalc fgcalc ibucalc hopweight)
	add_test(NAME windows_zip COMMAND sh
		${CMAKE_SOURCE_DIR}/tests/e2e/windows_zip_test.sh
		${CMAKE_BINARY_DIR} ${linux_dir}/programs
		${CMAKE_CROSSCOMPILING_EMULATOR})
	set_tests_properties(windows_zip PROPERTIES LABELS e2e
		FIXTURES_REQUIRED wine_server)

	file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/linux_side.cmake
		"subdirs(\"${linux_dir}\")\n")
	set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
		${CMAKE_CURRENT_BINARY_DIR}/linux_side.cmake)
	return()
endif()

# The native side: the tests that run the Windows edition's programs.
target_compile_definitions(test_support PUBLIC
	WINDOWS_PROGRAM_DIR="${WINDOWS_PROGRAM_DIR}"
	WINDOWS_RUNNER="${WINDOWS_RUNNER}")
# The Linux programs are built too, to compare the digits with.
add_custom_target(windows_edition_tests)
add_dependencies(windows_edition_tests abvcalc fgcalc ibucalc hopweight)

# source is the test file's path below tests/, without .cpp.
function(add_windows_e2e_test source)
	cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILTER" "LIBRARIES")
	get_filename_component(name ${source} NAME)
	add_executable(windows_${name} ../${source}.cpp)
	target_link_libraries(windows_${name} PRIVATE test_support
		GTest::gtest_main ${arg_LIBRARIES})
	add_dependencies(windows_edition_tests windows_${name})
	if(arg_FILTER)
		set(filter TEST_FILTER ${arg_FILTER})
	endif()
	gtest_discover_tests(windows_${name} ${filter} DISCOVERY_TIMEOUT 30
		TEST_PREFIX windows. PROPERTIES TIMEOUT 120 LABELS e2e
		FIXTURES_REQUIRED wine_server)
endfunction()
add_windows_e2e_test(e2e/no_console_test)
# Linux's own read and write errors are tested in the Windows pipe test's
# words.
add_windows_e2e_test(e2e/hostile_input_test FILTER
	-HostileInput.ClosedStandardOutputIsAWriteError:HostileInput.ReaderThatQuitsEndsTheProgramQuietly:HostileInput.UnreadableInputIsAReadError:HostileInput.WriteErrorEndsEndlessInput)
add_windows_e2e_test(e2e/arithmetic_fault_test FILTER *Pipe*)
add_windows_e2e_test(e2e/windows_pipe_test)
add_windows_e2e_test(e2e/windows_console_test)
add_windows_e2e_test(e2e/windows_digits_test)
