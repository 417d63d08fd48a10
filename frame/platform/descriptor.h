// The standard streams as the platform reads and writes them: interruptions
// retried, a non-blocking descriptor waited out rather than taken for a
// failure, and whether a stream is a terminal.
#pragma once

#include <cstddef>
#include <string_view>

constexpr int standard_input_fd = 0;
constexpr int standard_output_fd = 1;
constexpr int standard_error_fd = 2;

// True when fd is a terminal (a console) rather than a file or a pipe.
bool is_terminal(int fd);

// True when the terminal at fd shows what is typed at it, line breaks
// included.
bool echoes_input(int fd);

// Bytes the descriptor holds for reading now; 0 if it cannot tell.
std::size_t bytes_waiting(int fd);

// One read. Returns bytes read; 0 at end of input, and 0 with error set
// to the code of a read that failed (error is 0 otherwise).
std::size_t read_some(int fd, char *into, std::size_t size, int &error);

// Writes all of text. Returns 0, or the error code of the write that
// failed, after which nothing more is written.
int write_all(int fd, std::string_view text);
