# The shared test vectors, which the tests of every language read, and
# the program that works them out apart from the suite (on the x87 unit).
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/vectors/vectors.tsv vectors_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
	vectors/vectors.tsv)
configure_file(vectors/vectors_text.cpp.in vectors_text.cpp @ONLY)
unset(vectors_text)
add_library(shared_vectors STATIC vectors/vectors.cpp
	${CMAKE_CURRENT_BINARY_DIR}/vectors_text.cpp)
target_include_directories(shared_vectors PUBLIC vectors)
target_link_libraries(shared_vectors PRIVATE suite_options)

# The programs' digits, faults and refusals.
suite_test(e2e vectors/programs_vectors_test LIBRARIES shared_vectors)
# The C library's, natively, under qemu and in the Windows DLL.
if(TARGET quillbarrow)
	suite_test(unit vectors/library_vectors_test EDITIONS linux windows
		LIBRARIES quillbarrow shared_vectors floating_modes)
endif()
# The table is what the x87 unit and the C library work out.
if(x87 IN_LIST suite_capabilities AND glibc IN_LIST suite_capabilities)
	add_executable(generate_vectors vectors/generate_vectors.cpp)
	target_link_libraries(generate_vectors PRIVATE suite_options)
	suite_test(reference shared_vectors_table NEEDS x87 glibc COMMAND
		sh -c [=["$1" | diff -u "$2" -]=] sh
		$<TARGET_FILE:generate_vectors>
		${CMAKE_CURRENT_SOURCE_DIR}/vectors/vectors.tsv)
endif()
