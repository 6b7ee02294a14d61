#!/usr/bin/env bash
# checker_passes.sh -- a checker (desktop-file-validate, appstreamcli, lintian) run over a file
# passes it: it ends with 0 and, with --silent, prints nothing, since some report their
# warnings with 0. Where the checker is not installed the test is skipped (77), saying so.
#   checker_passes.sh [--silent] CHECKER ARGUMENTS...
set -uo pipefail
silent=false
if [ "$1" = --silent ]; then
    silent=true
    shift
fi
if ! command -v "$1" >/dev/null; then
    echo "skipped: $1 is not installed (scripts/install-deps installs it)"
    exit 77
fi
report=$("$@" 2>&1)
status=$?
echo "$report"
if [ "$status" -ne 0 ]; then
    echo "FAIL: $* ended with $status"
    exit 1
fi
if $silent && [ -n "$report" ]; then
    echo "FAIL: $* reported the lines above"
    exit 1
fi
