# measure.bash -- the game's build for the measure scripts that stay in bash, and their machine line
#
# Sourced, not run. Built as scripts/lib/measure.mjs builds it for the others, in the same
# directory: KUBRA_MEASURE_BUILD chooses it.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wait_build=${KUBRA_MEASURE_BUILD:-$root/build/measure}
work=$(mktemp -d "${TMPDIR:-/tmp}/kubra-measure.XXXXXX")
trap 'rm -rf "$work"' EXIT

say() { echo "$(basename "$0"): $*" >&2; }

# Configures and builds the targets given in the game's build, as `make build` builds them
# (RelWithDebInfo), and notes for machine_line the commit, and whether the sources built differ
# from it.
build_game() {  # target...
    built_from="commit $(git -C "$root" rev-parse --short HEAD)"
    if [ -n "$(git -C "$root" status --porcelain -- src benchmarks CMakeLists.txt)" ]; then
        built_from+=" with uncommitted changes"
    fi
    say "building $* in $wait_build"
    cmake -S "$root" -B "$wait_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKUBRA_TESTS=OFF -DKUBRA_SPIN=OFF -DKUBRA_BENCHMARKS=ON >/dev/null
    cmake --build "$wait_build" --target "$@" >/dev/null
}

machine_line() {
    echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- |
        sed 's/^ *//'); $(date -u '+%Y-%m-%d %H:%M UTC'); built from $built_from"
}
