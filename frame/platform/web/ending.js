// The glue ends a program by throwing its exit status from where the last
// read woke it, and with no one waiting for the end it throws it on into
// the page as an unhandled rejection, which some engines report as an
// error whatever the page does. Module['ending']() is the promise of the
// end, which takes that throw instead; it is asked for while the program
// waits for input.
Module['ending'] = function () {
	return Asyncify.whenDone();
};
