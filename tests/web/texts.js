// The screens the browser tests expect: the same rows as the Linux
// terminal tests' (tests/support/screens.h and the program tests), built
// from the programs' texts, plus the page's own end row.
'use strict';

// The table, as texts_json prints it (WEB_TEXTS names its build).
const table = JSON.parse(require('child_process').execFileSync(
	process.execPath, ['--no-experimental-fetch', process.env.WEB_TEXTS]));
const program_texts = table.programs;
const question = table.question;
// A prompt's rows, and the row the entry is typed on.
const prompt_rows = (program, i) => program_texts[program].prompts[i]
	.split('\n');
const prompt = (program, i) => prompt_rows(program, i).slice(-1)[0];
const first_prompts = Object.fromEntries(Object.keys(program_texts)
	.map(name => [name, prompt(name, 0)]));

function opening_rows(program) {
	return ['', ''].concat(program_texts[program].opening, ['', '']);
}

function closing_rows(program) {
	return [' ', '', program_texts[program].title, table.credit,
		table.date];
}

// The page's row once a run has ended.
function end_row(program, status) {
	return `[${program} ended: exit status ${status} \u2014 ` +
	       'press a key to start again]';
}

function fresh_pass(program) {
	return opening_rows(program).concat(first_prompts[program]);
}

// The rows of the entries typed at each prompt in turn.
function entry_rows(program, entries) {
	const rows = [];
	entries.forEach((entry, i) => {
		if (i == program_texts[program].empty_row_above)
			rows.push('');
		const prompt_lines = prompt_rows(program, i);
		prompt_lines[prompt_lines.length - 1] += entry;
		rows.push(...prompt_lines);
	});
	return rows;
}

// A result's rows with its figures in turn.
function result_rows(program, figures) {
	let next = 0;
	return program_texts[program].results.map(
		row => row.replace(/\{\}/g, () => figures[next++]));
}

// The screen of a whole pass answered n.
function pass_screen(program, entries, figures, answer = 'n') {
	return opening_rows(program).concat(entry_rows(program, entries),
		result_rows(program, figures), ['', question + answer, ''],
		closing_rows(program));
}

function abvcalc_screen(starting, final, by_volume, by_weight, answer = 'n') {
	return pass_screen('abvcalc', [starting, final], [by_volume, by_weight],
		answer);
}

// The example pass of each program, answered n.
const examples = Object.keys(program_texts).map(program => {
	const {example_entries: entries, example_figures: figures} =
		program_texts[program];
	return {program, entries, screen: pass_screen(program, entries, figures)};
});

const ibucalc_example = program_texts.ibucalc.example_entries;
const all_four_on_one_row = opening_rows('ibucalc').concat(wrapped(
	first_prompts.ibucalc + ibucalc_example.join(' ') + '\n' +
	prompt('ibucalc', 1) + prompt('ibucalc', 2) + '\n' +
	prompt('ibucalc', 3)),
	result_rows('ibucalc', program_texts.ibucalc.example_figures).slice(1),
	['', question]);

const refused_word = opening_rows('abvcalc').concat([
	first_prompts.abvcalc + 'abc',
	table.not_a_number,
	first_prompts.abvcalc,
]);

function refused_boil_time(minutes) {
	return opening_rows('ibucalc').concat(
		entry_rows('ibucalc', ibucalc_example.slice(0, 3).concat(minutes)),
		[table.refused_boil_time, prompt('ibucalc', 3)]);
}

const ended_at_second_prompt = opening_rows('abvcalc').concat([
	first_prompts.abvcalc + '1.050',
	prompt('abvcalc', 1),
], closing_rows('abvcalc'));

// Rows as an 80-column terminal shows text, long rows wrapped.
function wrapped(text) {
	const rows = [];
	for (const line of text.split('\n'))
		for (let at = 0; at == 0 || at < line.length; at += 80)
			rows.push(line.slice(at, at + 80));
	return rows;
}

// Typed ahead, the later prompts follow each other on the first row; the
// fault's two lines on standard error share the screen with them.
const divide_by_zero = opening_rows('ibucalc').concat(wrapped(
	first_prompts.ibucalc + '0 1 5 60\n' + prompt('ibucalc', 1) +
	prompt('ibucalc', 2) + '\n' + prompt('ibucalc', 3) +
	table.fault_lines.replace(/\n$/, '')));

// The last row that ends in a colon and a space: a prompt waiting.
function waiting_prompt(rows) {
	for (let row = rows.length - 1; row >= 0; --row)
		if (rows[row].endsWith(': '))
			return row;
	return -1;
}

module.exports = {
	examples, end_row, fresh_pass, abvcalc_screen, all_four_on_one_row,
	refused_word, refused_boil_time, ended_at_second_prompt,
	divide_by_zero, waiting_prompt,
	fresh_abvcalc_pass: fresh_pass('abvcalc'),
	fresh_ibucalc_pass: fresh_pass('ibucalc'),
};
