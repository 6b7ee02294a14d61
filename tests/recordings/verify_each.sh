#!/usr/bin/env bash
# verify_each.sh -- every recording of tests/recordings verified by each kubra-headless given,
# to the same line: the native build's, the node build's, the Windows build's under Wine.
#   verify_each.sh RECORDINGS_DIR 'RUNNER' ['RUNNER'...]   (a runner may be "node FILE.js")
set -euo pipefail
dir=$1
shift
failed=0
for recording in "$dir"/*.keys; do
    name=$(basename "$recording" .keys)
    first=
    for runner in "$@"; do
        set +e
        # shellcheck disable=SC2086
        said=$($runner --verify "$recording" 2>&1)
        status=$?
        set -e
        said=${said//$'\r'/}  # Windows' console ends its lines in CR LF
        if [ "$status" != 0 ] || [[ "$said" != verified:* ]]; then
            echo "FAIL $name by $runner: status $status: $said"
            failed=$((failed + 1))
        elif [ -n "$first" ] && [ "$said" != "$first" ]; then
            echo "FAIL $name by $runner: $said; the first runner said: $first"
            failed=$((failed + 1))
        fi
        first=${first:-$said}
    done
    echo "ok $name: $first"
done
[ "$failed" -eq 0 ]
