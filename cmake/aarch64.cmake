# Cross build for arm64 with Debian's aarch64-linux-gnu toolchain.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(cross_triple aarch64-linux-gnu)
set(cross_emulator qemu-aarch64-static)
set(cross_debian_architecture arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
