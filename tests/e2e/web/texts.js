// The screens the browser tests expect: the same rows as the Linux
// terminal tests' (tests/support/screens.h and the program tests), built
// from the programs' texts, plus the page's own end row.
'use strict';

const openings = {
	abvcalc: [
		"      The Quillbarrow's Beer Calculator computes alcohol percent by",
		'      volume and weight using starting and final specific gravities.'],
	fgcalc: [
		"   The Quillbarrow's Beer Calculator II computes final gravity needed",
		'   to produce a specified alcohol content (by volume).'],
	ibucalc: [
		"      The Quillbarrow's Beer Calculator computes IBUs",
		'      based on 2 Lbs/Gallon extract/boil water density',
		'      (For example 4 Lbs extract in 2 Gallons water)'],
	hopweight: [
		"      The Quillbarrow's Beer Calculator computes Hopp Weight",
		'      based on 2 Lbs/Gallon extract/boil water density',
		'      (For example 4 Lbs extract in 2 Gallons water)'],
};

const titles = {
	abvcalc: " Quillbarrow's Beer Alcohol calculator",
	fgcalc: " Quillbarrow's Beer Alcohol Calculator II",
	ibucalc: " Quillbarrow's Beer IBU calculator",
	hopweight: " Quillbarrow's Beer Hopp weight calculator",
};

const first_prompts = {
	abvcalc: '   Enter the starting specific gravity: ',
	fgcalc: '   Enter the starting specific gravity: ',
	ibucalc: '       Enter the total water volume in Gallons: ',
	hopweight: '                       Enter the desired IBU: ',
};

const question = '   Would you like to do another (y or n)? ';

function opening_rows(program) {
	return ['', ''].concat(openings[program], ['', '']);
}

function closing_rows(program) {
	return [' ', '', titles[program], ' Free calculators for extract brewers',
		' March 1995'];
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
		'      Enter the final specific gravity: ' + final,
		'',
		`   Your beer has * ${by_volume} * percent alcohol by volume `,
		'',
		`   Your beer has * ${by_weight} * percent alcohol by weight`,
		'',
		question + answer,
		'',
	], closing_rows('abvcalc'));
}

const ibucalc_prompts = [
	first_prompts.ibucalc,
	'        Enter the weight of hopps used (in oz): ',
	'                   Enter the Hopp Alpha rating: ',
	'',
	'  Enter the Boil Time in minutes (15,30,45,60): ',
];

// The example pass of each program, answered n.
const examples = [
	{program: 'abvcalc', entries: ['1.050', '1.010'],
	 screen: abvcalc_screen('1.050', '1.010', '5.25', '4.20')},
	{program: 'fgcalc', entries: ['1.050', '5'],
	 screen: opening_rows('fgcalc').concat([
		 first_prompts.fgcalc + '1.050',
		 '      Enter alcohol percent content by ',
		 '                 volume you would like: 5',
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
	 screen: opening_rows('hopweight').concat([
		 first_prompts.hopweight + '20',
		 '     Enter the total water volume in Gallons: 5',
		 '                 Enter the Hopp Alpha rating: 5',
		 '',
		 'Enter the Boil Time in minutes (15,30,45,60): 60',
		 '',
		 '  Your must use * 0.99 * ounces of hopps alpha rating 5.00',
		 '  and boil for 60.00 minutes to get an IBU rating of 20.0.',
		 '',
		 question + 'n',
		 '',
	 ], closing_rows('hopweight'))},
];

const all_four_on_one_row = opening_rows('ibucalc').concat([
	first_prompts.ibucalc + '5 1 5 60',
	'        Enter the weight of hopps used (in oz):                    Enter the Hop',
	'p Alpha rating: ',
	'  Enter the Boil Time in minutes (15,30,45,60): ',
	'       Your IBU is * 20.15 * if you boil 1.00 oz',
	'       of alpha 5.00 hopps for 60.00 minutes.',
	'',
	question,
]);

const refused_word = opening_rows('abvcalc').concat([
	first_prompts.abvcalc + 'abc',
	'   Please enter a number.',
	first_prompts.abvcalc,
]);

function refused_boil_time(minutes) {
	return opening_rows('ibucalc').concat(
		['5', '1', '5', '', minutes].map((e, i) => ibucalc_prompts[i] + e),
		['   The boil time must be 15, 30, 45 or 60 minutes.',
		 ibucalc_prompts[4]]);
}

const ended_at_second_prompt = opening_rows('abvcalc').concat([
	first_prompts.abvcalc + '1.050',
	'      Enter the final specific gravity: ',
], closing_rows('abvcalc'));

// The fault's two lines on standard error share the screen.
const divide_by_zero = opening_rows('ibucalc').concat([
	first_prompts.ibucalc + '0 1 5 60',
	'        Enter the weight of hopps used (in oz):                    Enter the Hop',
	'p Alpha rating: ',
	'  Enter the Boil Time in minutes (15,30,45,60): Floating point error: Divide by ',
	'0.',
	'Abnormal program termination',
]);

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
