# measure.bash -- what the scripts/measure-* share: both builds, private X displays, readings
#
# Sourced, not run. The game is measured side by side with the baseline that spins (built
# with KUBRA_SPIN=ON), so that a ratio between the two holds even under other load on the machine.
# KUBRA_MEASURE_BUILD and KUBRA_MEASURE_SPIN_BUILD choose the build directories.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wait_build=${KUBRA_MEASURE_BUILD:-$root/build/measure}
spin_build=${KUBRA_MEASURE_SPIN_BUILD:-$root/build/measure-spin}
work=$(mktemp -d "${TMPDIR:-/tmp}/kubra-measure.XXXXXX")
started=()  # every process we start, ended by its id on the way out

finish() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

say() { echo "$(basename "$0"): $*" >&2; }
die() {
    say "$*"
    exit 1
}

# What is measured, for machine_line: the commit, and whether the sources built (the paths
# given) differ from it.
note_built_from() {  # path...
    built_from="commit $(git -C "$root" rev-parse --short HEAD)"
    if [ -n "$(git -C "$root" status --porcelain -- "$@")" ]; then
        built_from+=" with uncommitted changes"
    fi
}

# Configures and builds the two trees: the targets given in the game's build, and the
# spinning `kubra` beside it. Both as `make build` builds them (RelWithDebInfo).
build_both() {
    local common=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBRA_TESTS=OFF)
    note_built_from src benchmarks CMakeLists.txt
    say "building $* in $wait_build, and the spinning kubra in $spin_build"
    cmake -S "$root" -B "$wait_build" "${common[@]}" -DKUBRA_SPIN=OFF -DKUBRA_BENCHMARKS=ON \
        >/dev/null
    cmake -S "$root" -B "$spin_build" "${common[@]}" -DKUBRA_SPIN=ON -DKUBRA_BENCHMARKS=OFF \
        >/dev/null
    cmake --build "$wait_build" --target "$@" >/dev/null
    cmake --build "$spin_build" --target kubra >/dev/null
}

# An earlier commit measured beside this tree, when KUBRA_MEASURE_BEFORE names one: its
# sources (git archive) in build/measure-before/COMMIT/src, built as the game is, in .../build.
# Sets before_build and before_commit, or leaves before_build empty. With --our-benchmarks,
# this tree's benchmarks are built against that commit's game, so both are timed alike.
build_before() {  # [--our-benchmarks] target...
    before_build=
    [ -n "${KUBRA_MEASURE_BEFORE:-}" ] || return 0
    local ours=false
    if [ "$1" = --our-benchmarks ]; then
        ours=true
        shift
    fi
    before_commit=$(git -C "$root" rev-parse --short "$KUBRA_MEASURE_BEFORE") ||
        die "no commit $KUBRA_MEASURE_BEFORE"
    local top=$root/build/measure-before/$before_commit
    rm -rf "$top/src"
    mkdir -p "$top/src"
    git -C "$root" archive "$before_commit" | tar -x -C "$top/src"
    if $ours; then
        rm -rf "$top/src/benchmarks"
        cp -r "$root/benchmarks" "$top/src/benchmarks"
    fi
    before_build=$top/build
    say "building $* of commit $before_commit in $before_build"
    cmake -S "$top/src" -B "$before_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKUBRA_TESTS=OFF -DKUBRA_SPIN=OFF -DKUBRA_BENCHMARKS=ON >/dev/null
    cmake --build "$before_build" --target "$@" >/dev/null
}

# Starts an X server of our own on a free display: sets display_name (":N") and
# display_pid, so that its own CPU can be read too.
start_display() {
    local fd_file=$work/display.$RANDOM
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" 2>/dev/null &
    display_pid=$!
    started+=("$display_pid")
    local _
    for _ in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.05
    done
    [ -s "$fd_file" ] || die "Xvfb did not start"
    display_name=":$(head -n1 "$fd_file")"
}

# Starts a program in the background on a display: sets game_pid.
start_on() {  # display program [arguments...]
    local display=$1
    shift
    DISPLAY=$display "$@" 2>>"$work/stderr.log" &
    game_pid=$!
    started+=("$game_pid")
}

# Ends a process we started (a game ends as when its window is closed) and waits for it.
stop() {  # pid
    kill -TERM "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    local left=() pid
    for pid in "${started[@]}"; do
        [ "$pid" = "$1" ] || left+=("$pid")
    done
    started=("${left[@]}")
}

# CPU time a process has used so far, user and system, all its threads, in clock ticks.
cpu_ticks() {  # pid
    local stat
    stat=$(cat "/proc/$1/stat") || die "process $1 is gone"
    stat=${stat##*) }  # the name in parentheses may hold blanks
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))  # utime and stime, fields 14 and 15 of the line
}

# The share of one core, in percent, between two cpu_ticks readings `seconds` apart.
cpu_percent() {  # ticks before, ticks after, seconds
    awk -v a="$1" -v b="$2" -v hz="$(getconf CLK_TCK)" -v s="$3" \
        'BEGIN { printf "%.2f\n", (b - a) * 100 / hz / s }'
}

# The times a process has gone to sleep so far (voluntary context switches), all its threads
# alive now: each is a wake-up to come.
wake_count() {  # pid
    cat "/proc/$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'
}

# A count's growth a second, to one place, between two readings `seconds` apart.
per_second() {  # count before, count after, seconds
    awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN { printf "%.1f\n", (b - a) / s }'
}

# Peak resident set so far, in kB.
peak_rss_kb() {  # pid
    awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"
}

# The game's window on a display, once it is mapped (at most 10 s).
game_window() {  # display
    DISPLAY=$1 timeout 10 xdotool search --sync --onlyvisible --name '^Kubra$' | head -n1
}

# Keys typed into the game's window, as a player would, with the keyboard focus there.
type_keys() {  # display window key...
    local display=$1 window=$2
    shift 2
    DISPLAY=$display xdotool windowfocus --sync "$window"
    local key
    for key in "$@"; do
        DISPLAY=$display xdotool key --window "$window" "$key"
        sleep 1
    done
}

# Share of the window's pixels that are the walls' green (0, 170, 0), in percent: about a
# third of the picture in level one, nearly none on the title menu and its screens.
green_percent() {  # display window
    DISPLAY=$1 import -window "$2" "$work/shot.png" 2>/dev/null || die "cannot capture the window"
    convert "$work/shot.png" -alpha off -fill black +opaque '#00AA00' -fill white \
        -opaque '#00AA00' -colorspace Gray -format '%[fx:round(mean*100)]' info:
}

median() {  # numbers...
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# a / b to two places, or "-" when b is 0.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else printf "%.2f\n", a / b }'
}

machine_line() {
    echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- |
        sed 's/^ *//'); $(date -u '+%Y-%m-%d %H:%M UTC'); built from $built_from"
}
