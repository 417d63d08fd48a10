// The signals that end a batch by default and that a user or a service
// manager sends to stop one: the held output goes out before they take
// effect, and at the question the key wait acts on them.
#pragma once

#include <csignal>

namespace posix {

constexpr int ending_signals[] = {SIGHUP, SIGINT, SIGTERM};

}  // namespace posix
