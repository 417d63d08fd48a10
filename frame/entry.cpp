#include "entry.h"

#include "console.h"

namespace {

std::string_view without_leading_breaks(std::string_view prompt)
{
	std::size_t text = prompt.find_first_not_of('\n');
	return text == std::string_view::npos ? std::string_view{}
					      : prompt.substr(text);
}

// The notice for an entry, or nullptr when it stands.
const char *refusal(EntryOutcome outcome, float value, EntryCheck check)
{
	switch (outcome) {
	case EntryOutcome::not_a_number:
		return "   Please enter a number.";
	case EntryOutcome::out_of_range:
		return "   That number is out of range.";
	case EntryOutcome::end_of_input:
		throw InputEnded{};
	case EntryOutcome::stored:
		break;
	}
	return check ? check(value) : nullptr;
}

}  // namespace

float ask_number(std::string_view prompt, EntryCheck check)
{
	write_text(prompt);
	for (;;) {
		float value = 0.0f;
		EntryOutcome outcome = read_number(value);
		const char *notice = refusal(outcome, value, check);
		if (!notice)
			return value;
		discard_entry_line();
		// Text typed ahead left the cursor after the prompt.
		if (!entry_ended_row())
			write_text("\n");
		write_line(notice);
		write_text(without_leading_breaks(prompt));
	}
}
