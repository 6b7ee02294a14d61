#!/usr/bin/env bash
# node_matches_native.sh -- kubra-headless built for node gives the native build's traces, byte
# for byte, for whole games: both levels won to the demo's end, time up on level two with its
# death and the lives menu, and a death on level one.
#   node_matches_native.sh NATIVE_KUBRA_HEADLESS NODE_KUBRA_HEADLESS_JS SCRIPTS_DIR
set -euo pipefail
native=$1 node_js=$2 scripts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

one="$scripts/level-one-won.keys"
two="$scripts/level-two-won.keys"
set_up="$scripts/level-two-set-up.keys"  # the level-won screen and level two's briefing
cat "$one" "$set_up" "$two" "$scripts/demo-end.keys" > "$work/won.keys"
cat "$one" "$set_up" > "$work/time-up.keys"
# Left into the patrol of level one's first enemy, then Continue in the lives menu.
printf '1 enter\n2 space\n%s\n12 enter\n' "$(seq -f '%g left' 2.1 0.1 6)" > "$work/death.keys"

failed=0
for game in won:40 time-up:140 death:30; do
    name=${game%%:*} until=${game##*:}
    set +e
    "$native" --keys "$work/$name.keys" --until "$until" --trace "$work/$name.native" 2>&1
    native_status=$?
    node "$node_js" --keys "$work/$name.keys" --until "$until" --trace "$work/$name.node" 2>&1
    node_status=$?
    set -e
    if [ "$native_status" != "$node_status" ] || ! cmp -s "$work/$name.native" "$work/$name.node"; then
        echo "FAIL $name: exit $native_status native, $node_status node"
        diff "$work/$name.native" "$work/$name.node" | head -5 || true
        failed=$((failed + 1))
    else
        echo "ok $name: $(wc -l < "$work/$name.native") trace lines, exit $native_status"
    fi
done
[ "$failed" -eq 0 ]
