# The web edition, built with Debian's emscripten: the programs as
# WebAssembly that wait for a line or a key without blocking the page
# (Asyncify), with C++ exceptions (the end of input is one), each a module
# that the page starts afresh for every run. No hardening flags: they are
# for ELF programs and break the link.

target_compile_options(suite_options INTERFACE -fexceptions)
target_link_options(suite_options INTERFACE -fexceptions -sASYNCIFY)
# emscripten's small allocator: the programs allocate little, and the page
# fetches each program before its first prompt.
target_link_options(suite_options INTERFACE -sMALLOC=emmalloc)
# Optimized for size across the whole program, for the same reason: a
# tenth off each .wasm. WebAssembly has no fused multiply-add, so nothing
# the link-time optimizer does can contract the arithmetic.
target_compile_options(suite_options INTERFACE -flto -Oz)
target_link_options(suite_options INTERFACE -flto -Oz)

# Asyncify instruments every function from which a wait for a line or a
# key might be reached, and with C++ exceptions that is any function that
# calls through the exception glue. The libraries below only compute,
# format or unwind: none of them reads input, so none is left mid-wait,
# and their instrumentation is only bytes to fetch. (Names as the
# WebAssembly name section spells them; * matches any rest.)
set(asyncify_never_waits
	"boost::*" "void\\20boost::*" "byn$mgfn-shared$boost::*"
	"__cxxabiv1::*" "__cxa_*" "__dynamic_cast" "std::terminate\\28\\29"
	"std::__2::basic_string*" "std::__2::__libcpp_refstring*"
	"operator\\20new*" "printf_core" "pad")
list(JOIN asyncify_never_waits "\n" asyncify_list)
# Written only when it changes, as the programs are linked again then.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/asyncify-never-waits.txt
	CONTENT "${asyncify_list}\n" @ONLY)
target_link_options(suite_options INTERFACE
	-sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/asyncify-never-waits.txt)
set_property(TARGET suite_options APPEND PROPERTY INTERFACE_LINK_DEPENDS
	${CMAKE_BINARY_DIR}/asyncify-never-waits.txt)

# The C library's printf writes the results' digits: {fmt}'s code would
# make each program half as large again to fetch.
set(FIXED_WITH_PRINTF ON)

include(${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake)

# A program is a module the page creates as name_module(settings); closure
# shortens the glue, and the platform's calls keep their quoted names.
function(web_program name)
	target_link_options(${name} PRIVATE
		-sMODULARIZE -sEXPORT_NAME=${name}_module -sEXIT_RUNTIME
		-sINCOMING_MODULE_JS_API=[platform,onExit,quit,wasmBinary,instantiateWasm,locateFile]
		-sENVIRONMENT=web
		--post-js ${PROJECT_SOURCE_DIR}/frame/platform/web/ending.js
		--closure 1)
	set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
		${PROJECT_SOURCE_DIR}/frame/platform/web/ending.js)
endfunction()

# Linking runs emscripten's optimizer, which needs Debian's node modules,
# and the closure compiler from npm ci: the link has both whichever way the
# build is started.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env
	NODE_PATH=/usr/share/nodejs
	EM_CLOSURE_COMPILER=${CMAKE_SOURCE_DIR}/node_modules/.bin/google-closure-compiler)
