# The Linux edition's tests, natively or under qemu-user: the GoogleTest
# cases each a CTest test, so that ctest -j runs them side by side; unit
# tests call the code in-process, end-to-end tests run the built programs,
# which are built first, in pseudo-terminals that libvterm renders or
# through pipes.

find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
include(GoogleTest)

add_library(test_support STATIC
	support/fed_program.cpp
	support/launch.cpp
	support/pipe_run.cpp
	support/proc_field.cpp
	support/terminal_session.cpp)
target_include_directories(test_support PUBLIC support)
target_link_libraries(test_support PUBLIC suite_options PkgConfig::VTERM
	GTest::gtest util)
target_compile_definitions(test_support PUBLIC
	PROGRAM_DIR="${CALCULATOR_DIR}"
	CALCULATORS="${CALCULATOR_WORDS}")
# Built for another processor, the programs start through its emulator.
if(CMAKE_CROSSCOMPILING_EMULATOR)
	list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "," emulator)
	target_compile_definitions(test_support PRIVATE EMULATOR="${emulator}")
endif()

# A native build beside the Windows edition's runs that edition's
# end-to-end tests against its programs.
if(WINDOWS_PROGRAM_DIR)
	include(windows/host.cmake)
	return()
endif()

set(suite_edition linux)
# strtof_l and printf's exact digits are the references for the number
# reader and the results' digits.
include(CheckCXXSymbolExists)
check_cxx_symbol_exists(strtof_l "stdlib.h;locale.h" HAVE_STRTOF_L)
if(HAVE_STRTOF_L)
	list(APPEND suite_capabilities glibc)
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
	list(APPEND suite_capabilities x87)
endif()
if(NOT CMAKE_CROSSCOMPILING)
	list(APPEND suite_capabilities host)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Release")
	list(APPEND suite_capabilities release)
endif()

# An emulated processor on a small machine runs some tests many times slower.
if(CMAKE_CROSSCOMPILING_EMULATOR)
	set(test_timeout 180)
else()
	set(test_timeout 60)
endif()

function(edition_gtest target source labels windows_filter)
	add_executable(${target} ${source})
	target_link_libraries(${target} PRIVATE suite_options
		GTest::gtest_main)
	list(GET labels 0 kind)
	if(kind STREQUAL "e2e")
		target_link_libraries(${target} PRIVATE test_support)
		add_dependencies(${target} ${CALCULATORS})
	endif()
	suite_discover_tests(${target} "${labels}" DISCOVERY_TIMEOUT 30
		PROPERTIES TIMEOUT ${test_timeout})
endfunction()

function(edition_command name)
	add_test(NAME ${name} COMMAND ${ARGN})
endfunction()

# The x87 comparison's own support: the suite's arithmetic and the unit's
# side by side.
if(x87 IN_LIST suite_capabilities)
	add_library(differential STATIC support/differential.cpp)
	target_link_libraries(differential PUBLIC suite_options hops gravity)
	target_include_directories(differential PUBLIC support)
endif()
