# Debian 12's hardening set (dpkg-buildflags with hardening=+all), plus
# stack-clash protection, for the Release build that users and the package
# get. The sanitizer and fuzz builds do without it: _FORTIFY_SOURCE needs
# optimisation and gets in the way of the sanitizers' own checks. Position
# independence comes from CMAKE_POSITION_INDEPENDENT_CODE and each
# program's link mode, not from here.
#
# The source folder is mapped away so that two builds of one commit in
# different places give the same bytes.
set(hardening_compile_options
	-fstack-protector-strong
	-Wformat
	-Werror=format-security
	-Wdate-time
	-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
if(WIN32)
	# mingw's GCC 12 fails with an internal error on stack-clash
	# protection, and RELRO and BIND_NOW are ELF's; Windows gets ASLR with
	# high-entropy addresses and DEP instead. The stack protector's
	# checks come from libssp, linked statically.
	set(hardening_link_options -fstack-protector-strong
		LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
else()
	list(APPEND hardening_compile_options -fstack-clash-protection)
	set(hardening_link_options LINKER:-z,relro LINKER:-z,now)
endif()

add_library(hardening INTERFACE)
target_compile_options(hardening INTERFACE
	"$<$<CONFIG:Release>:${hardening_compile_options}>")
target_compile_definitions(hardening INTERFACE
	"$<$<CONFIG:Release>:_FORTIFY_SOURCE=2>")
target_link_options(hardening INTERFACE
	"$<$<CONFIG:Release>:${hardening_link_options}>")
