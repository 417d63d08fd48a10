// The package the programs belong to and its version, as the build names
// them (version.cpp is made from version.cpp.in).
#pragma once

#include <string_view>

extern const std::string_view suite_package;
extern const std::string_view suite_version;
