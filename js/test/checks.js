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

// The suite's shared vectors (vectors.tsv's text): every row's status,
// stored bits, digits and characters taken, entries read as typed.
const decimals = { alcohol: [2, 2], finalGravity: [3], bitterness: [2],
	hopWeight: [2] };
const names = { alcohol: 'alcohol', final_gravity: 'finalGravity',
	bitterness: 'bitterness', hop_weight: 'hopWeight' };
const escapes = { t: '\t', n: '\n', r: '\r', v: '\v', f: '\f', '\\': '\\' };

const hex = (value) => new Uint32Array(new Float32Array([value]).buffer)[0]
	.toString(16).padStart(8, '0');
const fromHex = (text) =>
	new Float32Array(new Uint32Array([parseInt(text, 16)]).buffer)[0];

function outcome(q, call) {
	try {
		return [0, call()];
	} catch (error) {
		if (!(error instanceof q.QuillbarrowError))
			throw error;
		return [error.code, null];
	}
}

export function checkVectors(q, text) {
	const failures = [];
	const kinds = new Set();
	text.split('\n').forEach((row, index) => {
		if (row === '' || row.startsWith('#'))
			return;
		const [kind, ...field] = row.split('\t');
		const entries = field.slice(0, 4);
		const wanted = [Number(field[4]), field.slice(5, 7).filter(Boolean),
			field.slice(7, 9).filter(Boolean), field[9]];
		let got;
		kinds.add(kind);
		if (kind === 'read') {
			const typed = entries[0].replace(/\\([tnrvf\\])/g,
				(_, letter) => escapes[letter]);
			const [status, read] = outcome(q, () => q.readNumber(typed));
			got = [status, read ? [hex(read.value)] : [], [],
				read ? String(read.taken) : ''];
		} else if (kind === 'format') {
			const [status, digits] = outcome(q,
				() => q.format(fromHex(entries[0]), Number(entries[1])));
			got = [status, [], digits === null ? [] : [digits], ''];
		} else {
			const name = names[kind];
			const values = entries.filter(Boolean)
				.map((entry) => q.readNumber(entry).value);
			const [status, result] = outcome(q, () => q[name](...values));
			const results = result === null ? [] :
				typeof result === 'number' ? [result] :
					[result.byVolume, result.byWeight];
			got = [status, results.map(hex),
				results.map((r, i) => q.format(r, decimals[name][i])), ''];
		}
		if (JSON.stringify(got) !== JSON.stringify(wanted))
			failures.push(`vectors line ${index + 1}: ${JSON.stringify(got)}, ` +
				`not ${JSON.stringify(wanted)}`);
	});
	if (kinds.size !== 6)
		failures.push(`vectors: only ${[...kinds]}`);
	return failures;
}
