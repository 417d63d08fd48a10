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
static_assert(escape_timeout_ms == 50 && quiet_ms == 100 &&
	      drain_limit_ms == 500);

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();

// Bytes typed at the moment given, in milliseconds.
struct Stroke {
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
		for (const Stroke &stroke : strokes)
			for (char byte : stroke.bytes)
				typed_.push_back({stroke.at, byte});
	}

	int read_byte(int timeout_ms) override
	{
		if (failure_ != 0)
			return -1;
		std::int64_t deadline = timeout_ms == terminal::wait_forever
						? never
						: now_ + timeout_ms;
		std::int64_t next =
			next_ < typed_.size() ? typed_[next_].at : never;
		if (next <= deadline && next <= hangs_up_at_) {
			now_ = std::max(now_, next);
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
		now_ = deadline;
		return -1;
	}

	std::int64_t now_ms() override { return now_; }
	std::size_t echoed_ahead() const override { return echoed_ahead_; }
	int failure() const override { return failure_; }

	void drop_pending() override
	{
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
	int failure;
	std::int64_t ends_at;  // when the key wait returns
	std::string unread;
};

// Laid out by hand, column under column.
// clang-format off
const Line lines[] = {
	// name                              strokes                                      echoed  hangs up  code    echo        failure  ends  unread
	{"letter",                           {{0, "y"}},                                  0,      never,    'y',    "y",        0,       0,    ""},
	{"rest of the line dropped",         {{0, "no\r"}},                               0,      never,    'n',    "n",        0,       0,    ""},
	{"a later entry stays",              {{0, "n"}, {20, "5\r"}},                     0,      never,    'n',    "n",        0,       0,    "5\r"},
	{"Escape alone",                     {{0, "\x1b"}},                               0,      never,    27,     "",         0,       150,  ""},
	{"cursor up",                        {{0, "\x1b[A"}},                             0,      never,    0,      "",         0,       100,  ""},
	{"Escape window's last moment",      {{0, "\x1b"}, {50, "y"}},                    0,      never,    0,      "",         0,       150,  ""},
	{"sequence's tail late, drained",    {{0, "\x1b"}, {80, "[A"}},                   0,      never,    27,     "",         0,       180,  ""},
	{"quiet counts from the last byte",  {{0, "\x1b"}, {80, "["}, {170, "A"}},        0,      never,    27,     "",         0,       270,  ""},
	{"entry after the quiet pause",      {{0, "\x1b"}, {151, "5\r"}},                 0,      never,    27,     "",         0,       150,  "5\r"},
	{"entry after a sequence's pause",   {{0, "\x1b[A"}, {101, "5"}},                 0,      never,    0,      "",         0,       100,  "5"},
	{"e acute",                          {{0, "\xc3\xa9"}},                           0,      never,    0xe9,   "\xc3\xa9", 0,       0,    ""},
	{"e acute, tail late, drained",      {{0, "\xc3"}, {80, "\xa9"}},                 0,      never,    0,      "",         0,       180,  ""},
	{"echoed ahead",                     {{0, "no\r"}},                               3,      never,    'n',    "",         0,       0,    ""},
	{"e acute echoed ahead",             {{0, "\xc3\xa9"}},                           2,      never,    0xe9,   "",         0,       0,    ""},
	{"hang-up before a key",             {},                                          0,      10,       0,      "",         EIO,     10,   ""},
	{"hang-up in the Escape window",     {{0, "\x1b"}, {40, "[A"}},                   0,      20,       27,     "",         EIO,     20,   "[A"},
	{"hang-up after the key, it stands", {{0, "\x1b[A"}},                             0,      30,       0,      "",         0,       30,   ""},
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
		EXPECT_EQ(typist.now_ms(), line.ends_at) << line.name;
		EXPECT_EQ(typist.unread(), line.unread) << line.name;
	}
}

// Bytes that never pause for the quiet time, fast or slow, are given up
// on at the limit, and what comes later is for whatever reads next.
TEST(AnswerKey, DrainEndsAtItsLimitWhenTheBytesNeverStop)
{
	for (std::int64_t every : {1, 90}) {
		std::vector<Stroke> strokes = {{0, "\x1b[A"}};
		for (std::int64_t at = every; at < 10000; at += every)
			strokes.push_back({at, "x"});
		Typist typist(strokes, 0, never);
		Answer answer = take(typist);
		EXPECT_EQ(answer.key.code, 0) << every;
		EXPECT_EQ(typist.now_ms(), drain_limit_ms) << every;
		EXPECT_FALSE(typist.unread().empty()) << every;
	}
}

}  // namespace
