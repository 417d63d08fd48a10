# cmake -DSOURCE=TREE -DOUTPUT=FOLDER -P notices.cmake
# The package's licence and the notices of others' code its module holds
# compiled in: Boost's arithmetic, fast_float and {fmt} in the C library,
# pybind11 in the bindings.
include(${SOURCE}/cmake/notices.cmake)
debian_notice(boost /usr/include/boost/version.hpp
	PARAGRAPH "License: BSL-1.0\n Boost Software License")
debian_notice(fast_float /usr/include/fast_float/fast_float.h)
debian_notice(fmt /usr/include/fmt/format.h)
debian_notice(pybind11 /usr/include/pybind11/pybind11.h)
file(WRITE ${OUTPUT}/THIRD-PARTY.txt
	"quillbarrow's module holds code of the projects below.\n\n"
	"${boost}\n${fast_float}\n${fmt}\n${pybind11}")
configure_file(${SOURCE}/LICENSE ${OUTPUT}/LICENSE COPYONLY)
