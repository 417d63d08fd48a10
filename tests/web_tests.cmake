# The web edition's tests: the frame's unit tests built as WebAssembly and
# run in node; the terminal's line discipline in node; the programs in node
# against the Linux build's digits; the page in headless Chromium.

find_program(NODE node REQUIRED)
set(LINUX_PROGRAM_DIR "" CACHE PATH
	"The Linux build's programs, whose output the web build's must match")

# GoogleTest from Debian's sources, built for WebAssembly like the suite.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest
	EXCLUDE_FROM_ALL)

# The unit tests that need neither a terminal, the x87 unit nor glibc.
# In node the glue ends the process itself, so the status is the tests'.
# Without fetch in node, the glue reads its wasm file rather than trying
# to fetch it as a URL.
function(add_wasm_test name)
	add_executable(${name} unit/${name}.cpp)
	target_link_libraries(${name} PRIVATE suite_options gtest_main ${ARGN})
	target_link_options(${name} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME)
	add_test(NAME wasm_${name} COMMAND ${NODE} --no-experimental-fetch
		$<TARGET_FILE:${name}>)
endfunction()

add_wasm_test(number_entry_test frame)
add_wasm_test(key_decoder_test frame)
add_wasm_test(template_test frame)
add_wasm_test(gravity_test abvcalc_body fgcalc_body)
add_wasm_test(utilization_test hops)
add_wasm_test(arithmetic_fault_test frame)
add_wasm_test(extended_test frame)

# The digits: every program in node against the Linux build, through pipes.
add_test(NAME web_digits COMMAND ${NODE}
	${CMAKE_CURRENT_SOURCE_DIR}/e2e/web/digits_test.js
	$<TARGET_FILE_DIR:abvcalc> ${LINUX_PROGRAM_DIR})
set_tests_properties(web_digits PROPERTIES TIMEOUT 300)

# The page's line discipline, on its own in node.
add_test(NAME web_platform COMMAND ${NODE} --test
	${CMAKE_CURRENT_SOURCE_DIR}/unit/platform_test.js)

# The site as installed, in headless Chromium, whole screens at a time.
set(installed ${CMAKE_BINARY_DIR}/installed)
add_test(NAME web_browser COMMAND sh -c [=[
	rm -rf "$1" && cmake --install "$2" --prefix "$1" >/dev/null &&
	exec "$3" "$4" "$1/share/quillbarrow-calculators/web" "$2"
	]=] sh ${installed} ${CMAKE_BINARY_DIR} ${NODE}
	${CMAKE_CURRENT_SOURCE_DIR}/e2e/web/browser_test.js)
# The screens are built from the tests' one table of texts.
add_executable(texts_json e2e/web/texts_json.cpp)
target_include_directories(texts_json PRIVATE support)
target_link_libraries(texts_json PRIVATE suite_options)
target_link_options(texts_json PRIVATE -sENVIRONMENT=node)
set_tests_properties(web_browser PROPERTIES ENVIRONMENT
	"WEB_TEXTS=$<TARGET_FILE:texts_json>")
set_tests_properties(web_browser PROPERTIES TIMEOUT 600)
# The page on phones and tablets, by keyboard alone, with a screen reader.
add_test(NAME web_browser_access COMMAND sh -c [=[
	rm -rf "$1" && cmake --install "$2" --prefix "$1" >/dev/null &&
	exec "$3" "$4" "$1/share/quillbarrow-calculators/web"
	]=] sh ${installed}-access ${CMAKE_BINARY_DIR} ${NODE}
	${CMAKE_CURRENT_SOURCE_DIR}/e2e/web/access_test.js)
set_tests_properties(web_browser_access PROPERTIES TIMEOUT 600
	ENVIRONMENT "WEB_TEXTS=$<TARGET_FILE:texts_json>")
