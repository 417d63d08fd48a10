/* Python itself, linked with another architecture's libpython3.11: that
 * architecture's interpreter, which Debian cannot install beside the
 * build machine's, to run under its emulator. */
#include <Python.h>

int main(int argc, char **argv) { return Py_BytesMain(argc, argv); }
