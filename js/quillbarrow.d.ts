/** The C library's statuses. */
export declare const status: Readonly<{
	OK: 0;
	DOMAIN: 1;
	DIVIDE_BY_ZERO: 2;
	OVERFLOW: 3;
	BOIL_TIME: 4;
	NOT_A_NUMBER: 5;
	OUT_OF_RANGE: 6;
	BAD_ARGUMENT: 7;
}>;

/** The C library's version. */
export declare const version: string;

/** A fault or a refusal: code is the C status, text its words. */
export declare class QuillbarrowError extends Error {
	readonly code: number;
	readonly text: string;
}

export interface Alcohol {
	/** Percent alcohol by volume. */
	byVolume: number;
	/** Percent alcohol by weight. */
	byWeight: number;
}

export interface ReadNumber {
	value: number;
	/** Characters consumed, the white space before the number included. */
	taken: number;
}

/** Percent alcohol by volume and by weight from two specific gravities. */
export declare function alcohol(startingGravity: number, finalGravity: number): Alcohol;
/** The final gravity at which a beer holds the desired percent by volume. */
export declare function finalGravity(startingGravity: number, desiredByVolume: number): number;
/** The bitterness in IBU of a hop addition boiled 15, 30, 45 or 60 minutes. */
export declare function bitterness(gallons: number, ounces: number, alpha: number, boilMinutes: number): number;
/** The ounces of hops for a bitterness, boiled 15, 30, 45 or 60 minutes. */
export declare function hopWeight(ibu: number, gallons: number, alpha: number, boilMinutes: number): number;
/** Reads an entry as the programs do. */
export declare function readNumber(text: string): ReadNumber;
/** The value's digits with decimals (0 to 9) after the point. */
export declare function format(value: number, decimals: number): string;
/** The words of a status. */
export declare function statusText(code: number): string;
