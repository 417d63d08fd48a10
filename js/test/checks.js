// The package's calls against the programs' digits and its errors; run by
// node and in a browser alike. Returns what disagreed, one line each.

const digits = [
	// Entries as typed, read as the programs read them; the digits printed.
	['alcohol', ['1.050', '1.010'], [['byVolume', 2, '5.25'], ['byWeight', 2, '4.20']]],
	['alcohol', ['1.030', '1.010'], [['byVolume', 2, '2.62'], ['byWeight', 2, '2.10']]],
	['alcohol', ['1.040', '1.050'], [['byVolume', 2, '-1.31'], ['byWeight', 2, '-1.05']]],
	['finalGravity', ['1.050', '5'], [[null, 3, '1.012']]],
	['finalGravity', ['1.010', '-5'], [[null, 3, '1.048']]],
	['bitterness', ['5', '2', '6.5', '45'], [[null, 2, '46.57']]],
	['bitterness', ['5', '1', '5', '60.000001'], [[null, 2, '20.15']]],
	['hopWeight', ['40', '5', '4.5', '30'], [[null, 2, '4.25']]],
	['hopWeight', ['0', '5', '5', '60'], [[null, 2, '0.00']]],
];

export function check(q) {
	const failures = [];
	const expect = (what, got, wanted) => {
		if (JSON.stringify(got) !== JSON.stringify(wanted))
			failures.push(`${what}: ${JSON.stringify(got)}, not ${JSON.stringify(wanted)}`);
	};

	for (const [name, entries, printed] of digits) {
		const result = q[name](...entries.map((e) => q.readNumber(e).value));
		expect(`${name}(${entries})`,
			printed.map(([field, decimals]) =>
				q.format(field ? result[field] : result, decimals)),
			printed.map(([, , text]) => text));
	}

	const s = q.status;
	const errors = [
		[s.DIVIDE_BY_ZERO, () => q.bitterness(0, 1, 5, 60)],
		[s.DOMAIN, () => q.bitterness(0, 0, 5, 60)],
		[s.OVERFLOW, () => q.hopWeight(3e38, 3e38, 1e-30, 60)],
		[s.BOIL_TIME, () => q.bitterness(5, 1, 5, 61)],
		[s.OUT_OF_RANGE, () => q.alcohol(NaN, 1.01)],
		[s.OUT_OF_RANGE, () => q.finalGravity(1.05, -Infinity)],
		// A double beyond single precision once rounded.
		[s.OUT_OF_RANGE, () => q.alcohol(3.5e38, 1.01)],
		[s.NOT_A_NUMBER, () => q.readNumber('  x1')],
		[s.OUT_OF_RANGE, () => q.readNumber('1e39')],
		[s.BAD_ARGUMENT, () => q.format(1, 10)],
		[s.BAD_ARGUMENT, () => q.format(1, 2.5)],
		[s.BAD_ARGUMENT, () => q.format(1, 2 ** 32 + 2)],
	];
	for (const [code, call] of errors) {
		try {
			call();
			failures.push(`${call}: no error`);
		} catch (error) {
			expect(`${call}`, [error instanceof q.QuillbarrowError,
				error instanceof Error, error.code, error.text,
				error.message],
			[true, true, code, q.statusText(code), q.statusText(code)]);
		}
	}
	for (const call of [() => q.alcohol('1.05', 1.01), () => q.readNumber(5)]) {
		try {
			call();
			failures.push(`${call}: no error`);
		} catch (error) {
			expect(`${call}`, error instanceof TypeError, true);
		}
	}

	expect('readNumber', ['  1.05 rest', '\t-5e1x', '7'].map(q.readNumber),
		[{ value: Math.fround(1.05), taken: 6 }, { value: -50, taken: 5 },
			{ value: 7, taken: 1 }]);
	// A text longer than any before it, and one after it.
	expect('long readNumber', q.readNumber(' '.repeat(100000) + '5').taken,
		100001);
	expect('format', [q.format(2.625, 2), q.format(-0, 1), q.format(1e-45, 9)],
		['2.62', '-0.0', '0.000000000']);
	return failures;
}
