# The web edition's tests: the unit tests built as WebAssembly and run in
# node, each case a test of its own as elsewhere; the terminal's line
# discipline in node; the programs in node against the Linux build's
# digits; the page in headless Chromium.

set(suite_edition web)
find_program(NODE node REQUIRED)
set(LINUX_PROGRAM_DIR "" CACHE PATH
	"The Linux build's programs, whose output the web build's must match")
# Where it holds none, a native build beside this one makes them, as the
# Windows edition's tests do.
if(NOT EXISTS ${LINUX_PROGRAM_DIR}/${ANY_CALCULATOR})
	include(ExternalProject)
	set(LINUX_PROGRAM_DIR ${CMAKE_BINARY_DIR}/linux/programs)
	ExternalProject_Add(linux_programs SOURCE_DIR ${CMAKE_SOURCE_DIR}
		BINARY_DIR ${CMAKE_BINARY_DIR}/linux
		CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
		BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j 4
		INSTALL_COMMAND "" BUILD_ALWAYS ON)
endif()

# GoogleTest from Debian's sources, built for WebAssembly like the suite.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest
	EXCLUDE_FROM_ALL)
include(GoogleTest)

# In node the glue ends the process itself, so the status is the tests'.
# Without fetch in node, the glue reads its wasm file rather than trying
# to fetch it as a URL.
function(edition_gtest target source labels windows_filter)
	list(GET labels 0 kind)
	if(NOT kind STREQUAL "unit")
		message(FATAL_ERROR "${target}: the web edition runs unit tests "
			"in node, and its programs through scripts")
	endif()
	add_executable(${target} ${source})
	target_link_libraries(${target} PRIVATE suite_options gtest_main)
	target_link_options(${target} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME)
	set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR
		"${NODE};--no-experimental-fetch")
	suite_discover_tests(${target} "${labels}" DISCOVERY_TIMEOUT 60
		PROPERTIES TIMEOUT 60)
endfunction()

function(edition_command name)
	add_test(NAME ${name} COMMAND ${ARGN})
endfunction()

# The browser tests' screens are built from the tests' one table of texts.
add_executable(texts_json web/texts_json.cpp)
target_include_directories(texts_json PRIVATE support)
target_link_libraries(texts_json PRIVATE suite_options)
target_link_options(texts_json PRIVATE -sENVIRONMENT=node)
