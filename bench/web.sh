#!/bin/sh
# The web edition's speed and size: each calculator loaded in fresh
# headless Chromium contexts from a server on 127.0.0.1, the median time
# from navigation to its first prompt on the screen, cold (a new context)
# and cached (the same context again), cold with the CPU slowed fourfold
# (CDP's throttling, for a slow phone), cold from a server 100 ms away at
# 40 Mbit/s (CDP's network emulation), cold on a phone (that CPU on
# Lighthouse's slow 4G), and the bytes the page itself
# fetches for that calculator, gzipped as a compressing server sends them
# and plain. The service worker's own fetches of the other calculators are
# not counted. A benchmark, not a test: nothing here fails on a time.
#
# usage: bench/web.sh [site-dir] [runs]    (after cmake --build --preset web)
set -eu
cd "$(dirname "$0")/.."
exec node bench/web.js "${1:-build-web/site}" "${2:-15}"
