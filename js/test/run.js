// node: the installed package, imported by its name.
import * as quillbarrow from 'quillbarrow';
import { check } from './checks.js';

const failures = check(quillbarrow);
if (failures.length) {
	console.error(failures.join('\n'));
	process.exit(1);
}
console.log('node: passed');
