// node: the installed package, imported by its name, against the cases
// and the shared vectors beside this script.
import { readFileSync } from 'node:fs';
import * as quillbarrow from 'quillbarrow';
import { check, checkVectors } from './checks.js';

const vectors = readFileSync(new URL('./vectors.tsv', import.meta.url), 'utf8');
const failures = check(quillbarrow).concat(checkVectors(quillbarrow, vectors));
if (failures.length) {
	console.error(failures.join('\n'));
	process.exit(1);
}
console.log('node: passed');
