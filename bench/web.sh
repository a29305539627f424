#!/usr/bin/env bash
# The web build's size and speed in headless Chromium: bytes of a first visit (as a static
# server sends them, gzip), time to an interactive home page, the play screen's frame times.
# Prints one JSON object (docs/web.md, "Size and speed").
exec "$(dirname "$0")/../web/test.sh" bench
