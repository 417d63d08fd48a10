# The Windows edition's tests. Built for Windows: the unit tests, run under
# Wine. The end-to-end tests need this machine's terminals and pipes, so a
# native build of the suite beside this one (in linux/, host.cmake) builds
# them, with the Linux programs that the digits are compared with; CTest
# runs its tests as part of this build's.

set(suite_edition windows)
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest
	EXCLUDE_FROM_ALL)
include(GoogleTest)
# One Wine server for the whole test run, started first and ended last, in
# this build's prefix only.
add_test(NAME wine_server_starts COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
	--start-server)
add_test(NAME wine_server_ends COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
	--end-server)
set_tests_properties(wine_server_starts PROPERTIES
	FIXTURES_SETUP wine_server LABELS fixture)
set_tests_properties(wine_server_ends PROPERTIES
	FIXTURES_CLEANUP wine_server LABELS fixture)

# The end-to-end tests are the native side's.
function(edition_gtest target source labels windows_filter)
	list(GET labels 0 kind)
	if(NOT kind STREQUAL "unit")
		return()
	endif()
	add_executable(${target} ${source})
	target_link_libraries(${target} PRIVATE suite_options
		GTest::gtest_main)
	suite_discover_tests(${target} "${labels}" DISCOVERY_TIMEOUT 120
		PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED wine_server)
endfunction()

# Scripts that run the Windows programs share the Wine server.
function(edition_command name)
	add_test(NAME ${name} COMMAND ${ARGN})
	set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_server)
endfunction()

include(ExternalProject)
set(linux_dir ${CMAKE_BINARY_DIR}/linux)
# Its words separated by commas, as the test support takes them.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "," runner)
ExternalProject_Add(linux_side
	SOURCE_DIR ${CMAKE_SOURCE_DIR}
	BINARY_DIR ${linux_dir}
	CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DSTRICT_WARNINGS=ON
		-DWINDOWS_PROGRAM_DIR=${CALCULATOR_DIR}
		-DWINDOWS_RUNNER=${runner}
	BUILD_COMMAND ${CMAKE_COMMAND} --build ${linux_dir}
		--target windows_edition_tests -j 4
	INSTALL_COMMAND ""
	BUILD_ALWAYS ON
	DEPENDS ${CALCULATORS})
# Starts a program the way a scheduler or a hidden window does, for the
# README's unattended example.
add_executable(windows_start_unattended
	${CMAKE_CURRENT_SOURCE_DIR}/windows/windows_start_unattended.cpp)
target_link_libraries(windows_start_unattended PRIVATE suite_options
	-municode)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/linux_side.cmake
	"subdirs(\"${linux_dir}\")\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
	${CMAKE_CURRENT_BINARY_DIR}/linux_side.cmake)
