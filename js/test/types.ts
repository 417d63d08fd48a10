// What the declarations promise, checked by tsc --strict.
import { alcohol, bitterness, finalGravity, format, hopWeight, QuillbarrowError,
	readNumber, status, statusText, version } from 'quillbarrow';

const { byVolume, byWeight }: { byVolume: number; byWeight: number } = alcohol(1.05, 1.01);
const gravity: number = finalGravity(1.05, 5);
const ibu: number = bitterness(5, 1, 5, 60);
const ounces: number = hopWeight(20, 5, 5, 60);
const { value, taken }: { value: number; taken: number } = readNumber(' 1.05');
const text: string = format(byVolume + byWeight + gravity + ibu + ounces + value + taken, 2);
const code: number = status.BOIL_TIME;
try {
	bitterness(5, 1, 5, 61);
} catch (error) {
	if (error instanceof QuillbarrowError) {
		const fault: number = error.code;
		const words: string = error.text;
		console.log(fault, words, text, code, statusText(code), version);
	}
}
