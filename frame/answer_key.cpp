#include "answer_key.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace answer_key {

namespace {

constexpr std::string_view yes = "yes";

bool is_line_end(int byte) { return byte == '\r' || byte == '\n'; }

int lower(int byte) { return byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte; }

// The terminal's bytes as the key decoder asks for them.
class KeyReader final : public ByteSource {
public:
	explicit KeyReader(terminal::KeyBytes &bytes) : bytes_(bytes) {}

	int first_byte() override
	{
		int byte = bytes_.read_byte(terminal::wait_forever);
		// The key is the first thing read in single-key mode, so it
		// shows already if anything waiting then had been echoed.
		echoed_ = byte >= 0 && bytes_.echoed_ahead() > 0;
		return byte;
	}

	int next_byte() override { return bytes_.read_byte(escape_timeout_ms); }

	bool echoed() const { return echoed_; }

private:
	terminal::KeyBytes &bytes_;
	bool echoed_ = false;
};

// The bytes typed after the key, each waited for until the typing pauses
// or the limit has passed; -1 then.
class Typing {
public:
	explicit Typing(terminal::KeyBytes &bytes)
	    : bytes_(bytes), limit_(bytes.now_ms() + typing_limit_ms)
	{
	}

	int next()
	{
		std::int64_t left = limit_ - bytes_.now_ms();
		if (left <= 0)
			return -1;
		return bytes_.read_byte(static_cast<int>(
			std::min<std::int64_t>(left, typing_pause_ms)));
	}

private:
	terminal::KeyBytes &bytes_;
	std::int64_t limit_;
};

// After a key that ends the program: what comes up to the Enter is no
// input for the shell.
void drop_rest_of_line(terminal::KeyBytes &bytes)
{
	Typing typing(bytes);
	for (int byte = typing.next(); byte >= 0 && !is_line_end(byte);
	     byte = typing.next()) {
	}
	bytes.drop_pending();
}

// After y: the rest of the word and its Enter are dropped as they are
// typed; the first other byte that can be typed begins the next entry,
// whether it came with the y or after it, and is kept with what came
// along with it up to its Enter. A control byte ends the answer
// with nothing kept, as Enter does.
std::string drop_rest_of_yes(terminal::KeyBytes &bytes)
{
	Typing typing(bytes);
	std::size_t matched = 1;
	for (int byte = typing.next(); byte >= 0; byte = typing.next()) {
		if (matched < yes.size() && lower(byte) == yes[matched]) {
			++matched;
			continue;
		}
		if (byte < 0x20 || byte == 0x7f)
			break;
		// What came with it, up to its Enter, is no longer echoed
		// once the mode is given back, so it is kept along.
		std::string entry(1, static_cast<char>(byte));
		for (int more;
		     !is_line_end(byte) && (more = bytes.read_byte(0)) >= 0;)
			entry.push_back(static_cast<char>(byte = more));
		return entry;
	}
	return {};
}

}  // namespace

bool is_yes(int code) { return lower(code) == yes[0]; }

Answer take(terminal::KeyBytes &bytes)
{
	KeyReader reader(bytes);
	Answer answer = {decode_key(reader), bytes.failure(), {}};
	if (answer.failure != 0)
		return answer;
	if (reader.echoed())
		answer.key.echo.clear();
	if (is_yes(answer.key.code))
		answer.kept = drop_rest_of_yes(bytes);
	else
		drop_rest_of_line(bytes);
	return answer;
}

}  // namespace answer_key
