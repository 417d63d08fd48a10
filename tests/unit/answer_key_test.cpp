/*
 * Checks how take turns timed keystrokes into one answer: the key's code and echo, the bytes kept
 * for the next entry, and the moment it returns. A Typist stands in for the terminal and plays a
 * script of strokes back through the KeyBytes interface, on a simulated clock that its reads move
 * forward. Each table row gets a fresh Typist, since a run uses up its script and its clock; after
 * take returns, the test compares the answer, the clock and the bytes still unread. A second test
 * feeds bytes that keep coming, so that only the overall limit can end the wait.
 */
#include "answer_key.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace answer_key;

// The times in the cases below are laid out for these.
static_assert(escape_timeout_ms == 50 && typing_pause_ms == 300 &&
	      typing_limit_ms == 1000);

// The largest time there is, so that a plain comparison puts it after every scripted moment.
constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();

// Bytes typed at the moment given, in milliseconds.
struct Stroke {
	// Counted from 0, where the Typist's clock starts.
	std::int64_t at;
	std::string bytes;
};

// A terminal that is typed at as a script says, on a clock that moves
// only while the key wait waits, so that no real time passes. At
// hangs_up_at, after what is typed up to then, reading fails.
class Typist final : public terminal::KeyBytes {
public:
	Typist(const std::vector<Stroke> &strokes, std::size_t echoed_ahead,
	       std::int64_t hangs_up_at)
	    : echoed_ahead_(echoed_ahead), hangs_up_at_(hangs_up_at)
	{
		// The bytes of one stroke all get its time, so a burst can be read without the clock
		// moving. Strokes must be given in time order, because a read looks only at the next byte.
		for (const Stroke &stroke : strokes)
			for (char byte : stroke.bytes)
				typed_.push_back({stroke.at, byte});
	}

	int read_byte(int timeout_ms) override
	{
		// A hang-up is lasting: later reads fail at once and leave the clock and the script alone.
		// That is why "[A", typed at 40 after a hang-up at 20, is still unread at the end.
		if (failure_ != 0)
			return -1;
		// The value for waiting without limit is a marker, not a duration, so it is not added to
		// the clock.
		std::int64_t deadline = timeout_ms == terminal::wait_forever
						? never
						: now_ + timeout_ms;
		std::int64_t next =
			next_ < typed_.size() ? typed_[next_].at : never;
		// Both limits are inclusive: a byte due exactly at the deadline still arrives. With Escape
		// at 0 and a 50 ms window, a y at 50 is read as part of the sequence.
		if (next <= deadline && next <= hangs_up_at_) {
			// A byte may have been due before this read began; the clock must not run backwards to
			// it.
			now_ = std::max(now_, next);
			// Without the cast, a byte such as 0xc3 could come out negative where char is signed,
			// and 0xff would look like the -1 of a failed read.
			return static_cast<unsigned char>(typed_[next_++].byte);
		}
		if (hangs_up_at_ <= deadline) {
			now_ = std::max(now_, hangs_up_at_);
			failure_ = EIO;
			return -1;
		}
		if (deadline == never) {
			ADD_FAILURE() << "waits for ever";
			return -1;
		}
		// A timeout uses up the whole wait and returns -1 with failure() still 0, which tells it
		// apart from a hang-up.
		now_ = deadline;
		return -1;
	}

	std::int64_t now_ms() override { return now_; }
	std::size_t echoed_ahead() const override { return echoed_ahead_; }
	int failure() const override { return failure_; }

	void drop_pending() override
	{
		// Drops only what has been typed by now; bytes due later stay in the script and show up in
		// unread().
		while (next_ < typed_.size() && typed_[next_].at <= now_)
			++next_;
	}

	// What is left, typed then or later, for whatever reads next.
	std::string unread() const
	{
		std::string rest;
		for (std::size_t i = next_; i < typed_.size(); ++i)
			rest.push_back(typed_[i].byte);
		return rest;
	}

private:
	struct Typed {
		std::int64_t at;
		char byte;
	};
	std::vector<Typed> typed_;
	std::size_t next_ = 0;
	std::int64_t now_ = 0;
	std::size_t echoed_ahead_;
	std::int64_t hangs_up_at_;
	int failure_ = 0;
};

struct Line {
	const char *name;
	std::vector<Stroke> strokes;
	std::size_t echoed_ahead;
	std::int64_t hangs_up_at;
	int code;
	std::string echo;
	// The failure the answer reports, not the terminal's own: in the last row the hang-up comes at
	// 30, after the key is complete, and 0 is expected.
	int failure;
	std::int64_t ends_at;  // when the key wait returns
	std::string kept;
	std::string unread;
};

// Laid out by hand, column under column. A person types a key every 80
// to 200 ms; a script or a paste, every millisecond or in one burst.
// clang-format off
const Line lines[] = {
	// name                              strokes                                           echoed  hangs up  code    echo        failure  ends  kept  unread
	{"y alone, then a pause",            {{0, "y"}},                                       0,      never,    'y',    "y",        0,       300,  "",   ""},
	{"no and Enter in one burst",        {{0, "no\r"}},                                    0,      never,    'n',    "n",        0,       0,    "",   ""},
	{"no, a key a millisecond",          {{0, "n"}, {1, "o"}, {2, "\r"}},                  0,      never,    'n',    "n",        0,       2,    "",   ""},
	{"no, a key each 80 ms",             {{0, "n"}, {80, "o"}, {160, "\r"}},               0,      never,    'n',    "n",        0,       160,  "",   ""},
	{"no, a key each 200 ms",            {{0, "n"}, {200, "o"}, {400, "\r"}},              0,      never,    'n',    "n",        0,       400,  "",   ""},
	{"an entry after n is dropped",      {{0, "n"}, {20, "5\r"}},                          0,      never,    'n',    "n",        0,       20,   "",   ""},
	{"after the Enter, for the shell",   {{0, "n"}, {50, "\r"}, {60, "ls\r"}},             0,      never,    'n',    "n",        0,       50,   "",   "ls\r"},
	{"yes and Enter in one burst",       {{0, "yes\r"}},                                   0,      never,    'y',    "y",        0,       0,    "",   ""},
	{"yes, a key each 80 ms",            {{0, "Y"}, {80, "E"}, {160, "S"}, {240, "\r"}},   0,      never,    'Y',    "Y",        0,       240,  "",   ""},
	{"yes, a key each 200 ms",           {{0, "y"}, {200, "e"}, {400, "s"}, {600, "\r"}},  0,      never,    'y',    "y",        0,       600,  "",   ""},
	{"ye in one burst, s later",         {{0, "ye"}, {150, "s\r"}},                        0,      never,    'y',    "y",        0,       150,  "",   ""},
	{"y and an entry in one burst",      {{0, "y5\r"}},                                    0,      never,    'y',    "y",        0,       0,    "5\r", ""},
	{"an entry 20 ms after y is kept",   {{0, "y"}, {20, "1.060\r"}},                      0,      never,    'y',    "y",        0,       20,   "1.060\r", ""},
	{"an entry after ye is kept",        {{0, "y"}, {80, "e"}, {160, "-5\r"}},             0,      never,    'y',    "y",        0,       160,  "-5\r", ""},
	{"an entry after the pause stays",   {{0, "y"}, {301, "5\r"}},                         0,      never,    'y',    "y",        0,       300,  "",   "5\r"},
	{"Escape alone",                     {{0, "\x1b"}},                                    0,      never,    27,     "",         0,       350,  "",   ""},
	{"cursor up",                        {{0, "\x1b[A"}},                                  0,      never,    0,      "",         0,       300,  "",   ""},
	{"Escape window's last moment",      {{0, "\x1b"}, {50, "y"}},                         0,      never,    0,      "",         0,       350,  "",   ""},
	{"sequence's tail late, dropped",    {{0, "\x1b"}, {80, "[A"}},                        0,      never,    27,     "",         0,       380,  "",   ""},
	{"the pause counts from the last",   {{0, "\x1b"}, {80, "["}, {370, "A"}},             0,      never,    27,     "",         0,       670,  "",   ""},
	{"e acute",                          {{0, "\xc3\xa9"}},                                0,      never,    0xe9,   "\xc3\xa9", 0,       300,  "",   ""},
	{"e acute, tail 20 ms later",        {{0, "\xc3"}, {20, "\xa9"}},                      0,      never,    0xe9,   "\xc3\xa9", 0,       320,  "",   ""},
	{"e acute, tail late, dropped",      {{0, "\xc3"}, {80, "\xa9"}},                      0,      never,    0,      "",         0,       380,  "",   ""},
	{"echoed ahead",                     {{0, "no\r"}},                                    3,      never,    'n',    "",         0,       0,    "",   ""},
	{"e acute echoed ahead",             {{0, "\xc3\xa9"}},                                2,      never,    0xe9,   "",         0,       300,  "",   ""},
	{"hang-up before a key",             {},                                               0,      10,       0,      "",         EIO,     10,   "",   ""},
	{"hang-up in the Escape window",     {{0, "\x1b"}, {40, "[A"}},                        0,      20,       27,     "",         EIO,     20,   "",   "[A"},
	{"hang-up after the key, it stands", {{0, "\x1b[A"}},                                  0,      30,       0,      "",         0,       30,   "",   ""},
};
// clang-format on

TEST(AnswerKey, KeyAndWhatFollowsIt)
{
	for (const Line &line : lines) {
		Typist typist(line.strokes, line.echoed_ahead,
			      line.hangs_up_at);
		Answer answer = take(typist);
		EXPECT_EQ(answer.key.code, line.code) << line.name;
		EXPECT_EQ(answer.key.echo, line.echo) << line.name;
		EXPECT_EQ(answer.failure, line.failure) << line.name;
		// Escape alone ends at 350: the 50 ms window, then a 300 ms pause. Each further byte
		// restarts the pause, so with a last byte at 370 the end is 670.
		EXPECT_EQ(typist.now_ms(), line.ends_at) << line.name;
		// Bytes after a y may be the next entry: "y5" and Enter keeps "5\r", whereas the same
		// entry after an n is dropped.
		EXPECT_EQ(answer.kept, line.kept) << line.name;
		EXPECT_EQ(typist.unread(), line.unread) << line.name;
	}
}

// Bytes that never pause and never end the line, fast or slow, are given
// up on at the limit, and what comes later is for whatever reads next.
TEST(AnswerKey, DropEndsAtItsLimitWhenTheBytesNeverStop)
{
	// Both gaps are shorter than the 300 ms pause, so the pause cannot end the wait; 90 is also
	// longer than the Escape window.
	for (std::int64_t every : {1, 90}) {
		std::vector<Stroke> strokes = {{0, "\x1b[A"}};
		// The script runs far past the 1000 ms limit, so bytes must be left over.
		for (std::int64_t at = every; at < 10000; at += every)
			strokes.push_back({at, "x"});
		Typist typist(strokes, 0, never);
		Answer answer = take(typist);
		EXPECT_EQ(answer.key.code, 0) << every;
		// At one byte every 90 ms the last one before the limit comes at 990 and the next at 1080,
		// so the final wait has to be cut to 10 ms to end at exactly 1000.
		EXPECT_EQ(typist.now_ms(), typing_limit_ms) << every;
		EXPECT_FALSE(typist.unread().empty()) << every;
	}
}

}  // namespace
