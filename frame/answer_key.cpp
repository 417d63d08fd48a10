#include "answer_key.h"

#include <algorithm>
#include <cstdint>

namespace answer_key {

namespace {

constexpr int escape = 0x1b;

// The terminal's bytes as the key decoder asks for them, noting on the
// way what the key's bytes tell about what may follow it.
class KeyReader final : public ByteSource {
public:
	explicit KeyReader(terminal::KeyBytes &bytes) : bytes_(bytes) {}

	int first_byte() override
	{
		int byte = bytes_.read_byte(terminal::wait_forever);
		began_with_escape_ = byte == escape;
		// The key is the first thing read in single-key mode, so it
		// shows already if anything waiting then had been echoed.
		echoed_ = byte >= 0 && bytes_.echoed_ahead() > 0;
		return byte;
	}

	int next_byte() override
	{
		int byte = bytes_.read_byte(escape_timeout_ms);
		cut_short_ = cut_short_ || byte < 0;
		return byte;
	}

	bool echoed() const { return echoed_; }

	// Over a slow link the rest of such a key may come after it has
	// been decided.
	bool may_trail() const { return began_with_escape_ || cut_short_; }

private:
	terminal::KeyBytes &bytes_;
	bool began_with_escape_ = false;
	bool cut_short_ = false;
	bool echoed_ = false;
};

// Takes and drops what comes until bytes have been quiet for a while, so
// that nothing of a late tail is left for the shell; bytes that never go
// quiet are given up on at the limit.
void drain(terminal::KeyBytes &bytes)
{
	const std::int64_t limit = bytes.now_ms() + drain_limit_ms;
	for (std::int64_t left = drain_limit_ms; left > 0;
	     left = limit - bytes.now_ms()) {
		int wait = static_cast<int>(
			std::min<std::int64_t>(left, quiet_ms));
		if (bytes.read_byte(wait) < 0)
			return;
	}
}

}  // namespace

Answer take(terminal::KeyBytes &bytes)
{
	KeyReader reader(bytes);
	Answer answer = {decode_key(reader), bytes.failure()};
	if (answer.failure != 0)
		return answer;
	if (reader.echoed())
		answer.key.echo.clear();
	// What was typed with the answer is no input for the shell or the
	// next pass.
	if (reader.may_trail())
		drain(bytes);
	bytes.drop_pending();
	return answer;
}

}  // namespace answer_key
