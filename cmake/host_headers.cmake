# For emscripten builds: the compiler's own headers come from emscripten;
# Boost's header-only libraries, fast_float and {fmt} (where installed) are
# reached through a folder that holds them alone, so that no header of the
# build machine's C library leaks in. The suite_options target takes it.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(library boost fast_float fmt)
	if(EXISTS /usr/include/${library} AND NOT EXISTS ${host_headers}/${library})
		file(CREATE_LINK /usr/include/${library}
			${host_headers}/${library} SYMBOLIC)
	endif()
endforeach()
target_include_directories(suite_options SYSTEM INTERFACE ${host_headers})
list(APPEND CMAKE_REQUIRED_INCLUDES ${host_headers})
