# Cross build for arm64 with Debian's aarch64-linux-gnu toolchain. The tests run
# under qemu-user, which needs no binfmt_misc. Target libraries come from
# Debian multiarch (libstdc++6:arm64, libgtest-dev:arm64, libvterm-dev:arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The target's own loader and libraries from multiarch (/lib/<triple>),
# not the cross toolchain's copy: a loader from one glibc build with the C
# library of another hangs or crashes in fork.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

# Programs from the build machine, libraries and headers of the target.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR}
	/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
