# Cross build for armhf with Debian's arm-linux-gnueabihf toolchain. The tests run
# under qemu-user, which needs no binfmt_misc. Target libraries come from
# Debian multiarch (libstdc++6:armhf, libgtest-dev:armhf, libvterm-dev:armhf).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# The target's own loader and libraries from multiarch (/lib/<triple>),
# not the cross toolchain's copy: a loader from one glibc build with the C
# library of another hangs or crashes in fork.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static)

# Programs from the build machine, libraries and headers of the target.
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR}
	/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
