# The C library's tests, as its callers link it: the interface in
# threads and under the caller's floating-point modes, which each
# processor sets its own way.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
	set(floating_modes library/floating_modes_x86_64.cpp)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
	set(floating_modes library/floating_modes_aarch64.cpp)
else()
	set(floating_modes library/floating_modes_none.cpp)
endif()
add_library(floating_modes STATIC ${floating_modes})
target_include_directories(floating_modes PUBLIC library)
target_link_libraries(floating_modes PRIVATE suite_options)
suite_test(unit library/quillbarrow_test EDITIONS linux windows
	LIBRARIES quillbarrow floating_modes)
# The installed library, from a program outside the tree.
suite_test(e2e library_outside NEEDS host COMMAND
	sh ${CMAKE_CURRENT_SOURCE_DIR}/library/outside_test.sh ${CMAKE_BINARY_DIR}
	${CMAKE_SOURCE_DIR})
