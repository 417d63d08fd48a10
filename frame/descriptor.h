// Reading and writing a file descriptor as the platform layer needs it:
// interruptions retried, and a non-blocking descriptor waited out rather
// than taken for a failure.
#pragma once

#include <cstddef>
#include <string_view>

// Bytes the descriptor holds for reading now; 0 if it cannot tell.
std::size_t bytes_waiting(int fd);

// One read(2). Returns bytes read, 0 at end of input or on error.
std::size_t read_some(int fd, char *into, std::size_t size);

// Writes all of text. Returns 0, or the errno of the write that failed
// (EIO for one that took nothing), after which nothing more is written.
int write_all(int fd, std::string_view text);
