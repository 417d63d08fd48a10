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

function abvcalc_screen(starting, final, by_volume, by_weight, answer = 'n') {
	return opening_rows('abvcalc').concat([
		first_prompts.abvcalc + starting,
		prompt('abvcalc', 1) + final,
		'',
		`   Your beer has * ${by_volume} * percent alcohol by volume `,
		'',
		`   Your beer has * ${by_weight} * percent alcohol by weight`,
		'',
		question + answer,
		'',
	], closing_rows('abvcalc'));
}

// Each entry's row; the alpha rating is followed by an empty row.
const ibucalc_prompts = [0, 1, 2].map(i => prompt('ibucalc', i))
	.concat('', prompt('ibucalc', 3));
const hopweight_prompts = [0, 1, 2].map(i => prompt('hopweight', i))
	.concat('', prompt('hopweight', 3));

// The example pass of each program, answered n.
const examples = [
	{program: 'abvcalc', entries: ['1.050', '1.010'],
	 screen: abvcalc_screen('1.050', '1.010', '5.25', '4.20')},
	{program: 'fgcalc', entries: ['1.050', '5'],
	 screen: opening_rows('fgcalc').concat([
		 first_prompts.fgcalc + '1.050',
		 ...prompt_rows('fgcalc', 1).slice(0, -1),
		 prompt('fgcalc', 1) + '5',
		 '',
		 '   The final gravity reading to have 5.00% alcohol by volume',
		 '',
		 '   in your beer is * 1.012 * ',
		 '',
		 question + 'n',
		 '',
	 ], closing_rows('fgcalc'))},
	{program: 'ibucalc', entries: ['5', '1', '5', '60'],
	 screen: opening_rows('ibucalc').concat(
		 ['5', '1', '5', '', '60'].map((e, i) => ibucalc_prompts[i] + e),
		 ['',
		  '       Your IBU is * 20.15 * if you boil 1.00 oz',
		  '       of alpha 5.00 hopps for 60.00 minutes.',
		  '',
		  question + 'n',
		  ''],
		 closing_rows('ibucalc'))},
	{program: 'hopweight', entries: ['20', '5', '5', '60'],
	 screen: opening_rows('hopweight').concat(
		 ['20', '5', '5', '', '60'].map((e, i) => hopweight_prompts[i] + e),
		 ['',
		 '  Your must use * 0.99 * ounces of hopps alpha rating 5.00',
		 '  and boil for 60.00 minutes to get an IBU rating of 20.0.',
		 '',
		 question + 'n',
		 ''],
		 closing_rows('hopweight'))},
];

const all_four_on_one_row = opening_rows('ibucalc').concat(wrapped(
	first_prompts.ibucalc + '5 1 5 60\n' + prompt('ibucalc', 1) +
	prompt('ibucalc', 2) + '\n' + prompt('ibucalc', 3)), [
	'       Your IBU is * 20.15 * if you boil 1.00 oz',
	'       of alpha 5.00 hopps for 60.00 minutes.',
	'',
	question,
]);

const refused_word = opening_rows('abvcalc').concat([
	first_prompts.abvcalc + 'abc',
	table.not_a_number,
	first_prompts.abvcalc,
]);

function refused_boil_time(minutes) {
	return opening_rows('ibucalc').concat(
		['5', '1', '5', '', minutes].map((e, i) => ibucalc_prompts[i] + e),
		[table.refused_boil_time, ibucalc_prompts[4]]);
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
