#include "entry.h"

#include "notices.h"

namespace {

std::string_view without_leading_breaks(std::string_view prompt)
{
	std::size_t text = prompt.find_first_not_of('\n');
	return text == std::string_view::npos ? std::string_view{}
					      : prompt.substr(text);
}

// The notice for an entry that stored nothing, or empty when it stored.
std::string_view refusal(EntryOutcome outcome)
{
	switch (outcome) {
	case EntryOutcome::not_a_number:
		return not_a_number_notice;
	case EntryOutcome::out_of_range:
		return out_of_range_notice;
	case EntryOutcome::end_of_input:
		throw InputEnded{};
	case EntryOutcome::stored:
		break;
	}
	return {};
}

}  // namespace

float ask_number(std::string_view prompt)
{
	write_text(prompt);
	return read_entry(prompt);
}

float read_entry(std::string_view prompt)
{
	for (;;) {
		float value = 0.0f;
		std::string_view notice = refusal(read_number(value));
		if (notice.empty())
			return value;
		refuse_entry(notice, prompt);
	}
}

void refuse_entry(std::string_view notice, std::string_view prompt)
{
	discard_entry_line();
	// Text typed ahead left the cursor after the prompt.
	if (!cursor_at_row_start())
		write_text("\n");
	write_line(notice);
	write_text(without_leading_breaks(prompt));
}
