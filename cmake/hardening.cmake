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
	-fstack-clash-protection
	-Wformat
	-Werror=format-security
	-Wdate-time
	-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
set(hardening_link_options LINKER:-z,relro LINKER:-z,now)

add_library(hardening INTERFACE)
target_compile_options(hardening INTERFACE
	"$<$<CONFIG:Release>:${hardening_compile_options}>")
target_compile_definitions(hardening INTERFACE
	"$<$<CONFIG:Release>:_FORTIFY_SOURCE=2>")
target_link_options(hardening INTERFACE
	"$<$<CONFIG:Release>:${hardening_link_options}>")
