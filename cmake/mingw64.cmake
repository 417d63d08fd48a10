# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX
# threads flavour, whose C++ library has std::thread and std::mutex). The
# programs link statically, so they run with no DLL beside them, and the
# tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Header-only libraries from Debian's packages (those installed), seen
# through a folder that holds them alone: /usr/include itself would bring glibc's headers in.
set(debian_headers ${CMAKE_BINARY_DIR}/debian-headers)
foreach(library boost fast_float fmt)
	if(EXISTS /usr/include/${library} AND
	   NOT EXISTS ${debian_headers}/${library})
		file(MAKE_DIRECTORY ${debian_headers})
		file(CREATE_LINK /usr/include/${library}
			${debian_headers}/${library} SYMBOLIC)
	endif()
endforeach()
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${debian_headers})

# Every program, test or not, starts under Wine in a prefix of this build
# folder's own.
set(CMAKE_CROSSCOMPILING_EMULATOR
	${CMAKE_CURRENT_LIST_DIR}/wine_run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
