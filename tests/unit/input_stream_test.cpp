#include "input_stream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Standard input as a pipe that the test writes in pieces.
class PipedInput {
public:
	PipedInput()
	{
		if (pipe(ends_) != 0)
			throw std::runtime_error("pipe failed");
	}
	~PipedInput()
	{
		close(ends_[0]);
		if (ends_[1] >= 0)
			close(ends_[1]);
	}

	int reading_end() const { return ends_[0]; }
	void write_piece(const std::string &text)
	{
		ASSERT_EQ(write(ends_[1], text.data(), text.size()),
			  static_cast<ssize_t>(text.size()));
	}
	void end()
	{
		close(ends_[1]);
		ends_[1] = -1;
	}

private:
	int ends_[2];
};

// The rows that discard_line drops one by one, up to the end of input:
// each row's first character.
std::string row_heads(const std::vector<std::string> &pieces)
{
	PipedInput pipe;
	InputStream input(pipe.reading_end());
	std::string heads;
	for (std::size_t i = 0; i < pieces.size(); ++i) {
		pipe.write_piece(pieces[i]);
		if (i + 1 == pieces.size())
			pipe.end();
		// The head of the row is there at once: each piece after the
		// first starts the next row.
		int head = input.peek(0);
		if (head < 0)
			break;
		heads += static_cast<char>(head);
		input.discard_line();
	}
	for (int head; (head = input.peek(0)) >= 0; input.discard_line())
		heads += static_cast<char>(head);
	return heads;
}

struct RowCase {
	const char *name;
	std::vector<std::string> pieces;
	const char *heads;
};

TEST(InputStream, EachLineEndingEndsOneRow)
{
	const RowCase cases[] = {
		{"LF", {"a1\nb2\nc3\n"}, "abc"},
		{"CR LF", {"a1\r\nb2\r\nc3\r\n"}, "abc"},
		{"CR", {"a1\rb2\rc3\r"}, "abc"},
		{"mixed", {"a1\rb2\r\nc3\nd4"}, "abcd"},
		{"empty rows", {"a\r\r\n\n\rb"}, "a\r\n\rb"},
		// A CR LF split over two reads still ends one row.
		{"CR LF split", {"a1\r", "\nb2\r", "\nc3"}, "abc"},
		{"CR at the end of a read", {"a1\r", "b2\r", "c3"}, "abc"},
	};
	for (const RowCase &c : cases)
		EXPECT_EQ(row_heads(c.pieces), c.heads) << c.name;
}

// A row longer than the buffer is dropped in pieces, and its end found
// past them.
TEST(InputStream, LongRowIsDroppedWhole)
{
	std::string long_row(30000, 'x');
	EXPECT_EQ(row_heads({long_row + "\r" + "b\r"}), "xb");
	EXPECT_EQ(row_heads({long_row + "\r", "\nb\n"}), "xb");
}

}  // namespace
