# What a cross build with one of Debian's cross toolchains needs, for the
# toolchain files beside this one; they set CMAKE_SYSTEM_PROCESSOR,
# cross_triple, cross_emulator and cross_debian_architecture first. The tests run under qemu-user,
# which needs no binfmt_misc. Target libraries come from Debian multiarch
# (libstdc++6, libgtest-dev and libvterm-dev of the target).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${cross_triple})
set(CMAKE_C_COMPILER ${cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triple}-g++)
# The target's own loader and libraries from multiarch (/lib/<triple>),
# not the cross toolchain's copy: a loader from one glibc build with the C
# library of another hangs or crashes in fork.
set(CMAKE_CROSSCOMPILING_EMULATOR ${cross_emulator})

# Programs from the build machine, libraries and headers of the target.
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR}
	/usr/lib/${cross_triple}/pkgconfig:/usr/share/pkgconfig)

# cpack -G DEB names the package's architecture as Debian does.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${cross_debian_architecture})
