# Cross build for armhf with Debian's arm-linux-gnueabihf toolchain.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(cross_triple arm-linux-gnueabihf)
set(cross_emulator qemu-arm-static)
set(cross_debian_architecture armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
