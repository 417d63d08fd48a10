#!/bin/sh
# npm run build: quillbarrow.wasm and its LICENSE beside the loader, built
# with Debian's emscripten in build/, and the package to pack in
# build/package.
set -eu
cd "$(dirname "$0")"
# emscripten's optimizer runs on Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >build.log 2>&1 ||
	{ cat build.log >&2; exit 1; }
cmake --build build -j"${JOBS:-4}"
cp build/quillbarrow.wasm build/LICENSE build/THIRD-PARTY.txt .
# What npm run pack packs, beside its manifest.
cp quillbarrow.js quillbarrow.d.ts quillbarrow.wasm LICENSE THIRD-PARTY.txt \
	README.md build/package/
