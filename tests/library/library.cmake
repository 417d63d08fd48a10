# The C library's tests, as its callers link it: the interface in
# threads and under the caller's floating-point modes, which each
# processor sets its own way.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
	set(floating_modes library/floating_modes_x86_64.cpp)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
	set(floating_modes library/floating_modes_aarch64.cpp)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
	set(floating_modes library/floating_modes_armhf.cpp)
else()
	set(floating_modes library/floating_modes_none.cpp)
endif()
# Wine finds the DLL beside the tests that load it.
if(WIN32)
	set_target_properties(quillbarrow PROPERTIES
		RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endif()
add_library(floating_modes STATIC ${floating_modes})
# Its headers, and formatted.h, which the vectors' test shares.
target_include_directories(floating_modes PUBLIC library)
target_link_libraries(floating_modes PRIVATE suite_options)
suite_test(unit library/quillbarrow_test EDITIONS linux windows
	LIBRARIES quillbarrow floating_modes)
# The installed library, from a program outside the tree.
suite_test(e2e library_outside NEEDS host release COMMAND
	sh ${CMAKE_CURRENT_SOURCE_DIR}/library/outside_test.sh ${CMAKE_BINARY_DIR}
	${CMAKE_SOURCE_DIR})
# The ABI against the stored one of 1.0, from the library's debugging
# information: in a build that has it, on the build machine's processor.
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Debug)$"
	AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
	suite_test(e2e library_abi NEEDS host COMMAND
		sh ${CMAKE_CURRENT_SOURCE_DIR}/library/abi_test.sh
		$<TARGET_FILE:quillbarrow> ${CMAKE_SOURCE_DIR})
endif()
# The library's Debian packages, of the release build that users get.
suite_test(e2e library_packages NEEDS host release COMMAND
	sh ${CMAKE_CURRENT_SOURCE_DIR}/library/packages_test.sh ${CMAKE_BINARY_DIR}
	${CMAKE_SOURCE_DIR})
# The library's Windows zip, and a program built against it under Wine.
if(TARGET library_zip)
	suite_test(e2e library_windows_zip EDITIONS windows COMMAND
		sh ${CMAKE_CURRENT_SOURCE_DIR}/library/windows_zip_test.sh
		${CMAKE_BINARY_DIR}/library/libquillbarrow-${PROJECT_VERSION}-win64.zip
		${CMAKE_OBJDUMP} ${CMAKE_C_COMPILER}
		${CMAKE_CROSSCOMPILING_EMULATOR})
endif()
