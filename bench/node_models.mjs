// A million rows of the alcohol and bitterness models through the
// JavaScript package in node, each beside the naive double formula on the
// same rows. Prints the median of several runs and the ratio to the naive
// formula. A benchmark, not a test: nothing fails on a figure.
//
// usage: node bench/node_models.mjs [rows [runs]]
// (QUILLBARROW names the package's module; js/quillbarrow.js by default,
// after npm run build in js/)
import { pathToFileURL } from 'node:url';

const module = process.env.QUILLBARROW ?
	pathToFileURL(process.env.QUILLBARROW).href :
	new URL('../js/quillbarrow.js', import.meta.url).href;
const { alcohol, bitterness } = await import(module);
const rows = Number(process.argv[2] ?? 1e6);
const runs = Number(process.argv[3] ?? 5);

// Realistic brews, the same every run.
let seed = 1;
const random = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
const pick = (list) => list[Math.floor(random() * list.length)];
const round = (value, places) => Number(value.toFixed(places));
const starting = [], final = [], gallons = [], ounces = [], alpha = [],
	minutes = [];
for (let i = 0; i < rows; ++i) {
	starting.push(round(1.030 + 0.060 * random(), 3));
	final.push(round(1.004 + 0.016 * random(), 3));
	gallons.push(pick([2.5, 5, 5.5, 10]));
	ounces.push(round(0.25 + 2.75 * random(), 2));
	alpha.push(round(3 + 12 * random(), 1));
	minutes.push(pick([15, 30, 45, 60]));
}
const utilization = { 15: 8, 30: 15, 45: 22, 60: 30 };

// Each sums what it computes, so that nothing is optimized away.
const work = {
	alcohol() {
		let sum = 0;
		for (let i = 0; i < rows; ++i)
			sum += alcohol(starting[i], final[i]).byVolume;
		return sum;
	},
	naiveAlcohol() {
		let sum = 0;
		for (let i = 0; i < rows; ++i) {
			const drop = starting[i] - final[i];
			sum += drop * 131.25 + drop * 105;
		}
		return sum;
	},
	bitterness() {
		let sum = 0;
		for (let i = 0; i < rows; ++i)
			sum += bitterness(gallons[i], ounces[i], alpha[i], minutes[i]);
		return sum;
	},
	naiveBitterness() {
		let sum = 0;
		for (let i = 0; i < rows; ++i)
			sum += ounces[i] * utilization[minutes[i]] * alpha[i] /
				(gallons[i] * 1.34);
		return sum;
	},
};

function seconds(name) {
	const times = [];
	for (let run = 0; run < runs; ++run) {
		const start = process.hrtime.bigint();
		work[name]();
		times.push(Number(process.hrtime.bigint() - start) / 1e9);
	}
	return times.sort((a, b) => a - b)[Math.floor(runs / 2)];
}

console.log(`${rows} rows, median of ${runs} runs, node ${process.version}`);
for (const [label, ours, naive] of [
	['alcohol, one call a row', 'alcohol', 'naiveAlcohol'],
	['bitterness, one call a row', 'bitterness', 'naiveBitterness']]) {
	const a = seconds(ours), b = seconds(naive);
	console.log(`${label.padEnd(28)} ${a.toFixed(3)} s   naive double ` +
		`${b.toFixed(3)} s   ratio ${(a / b).toFixed(1)}`);
}
