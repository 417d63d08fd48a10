# The web edition's tests: the frame's unit tests built as WebAssembly and
# run in node; the line discipline of web/platform.js in node; the programs
# in node against the Linux build's digits; the page in headless Chromium.
