#!/usr/bin/env bash
# install_in_bare_debian.sh -- the Debian package as a player gets it: installed with apt into a
# bare Debian 12 (debootstrap's minbase), both programs' --version, level one won there by the
# installed kubra-headless with the stored trace, byte for byte; then purged, nothing of it left.
#
#   install_in_bare_debian.sh DEB KEY_SCRIPT EXPECTED_TRACE WORK_DIR
#
# Needs root, and Debian's mirror for debootstrap and apt; without root it is skipped (77).
# The bare root is kept in WORK_DIR as a tarball, so that only the first run waits for
# debootstrap; each run unpacks a root of its own beside it and removes it at the end.
set -euo pipefail
deb=$1 keys=$2 expected=$3 work=$4

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing into a bare Debian root needs root"
    exit 77
fi
fail() {
    echo "FAIL: $*"
    exit 1
}
[ -f "$deb" ] || fail "no package $deb (make package builds it)"
command -v debootstrap >/dev/null || fail "no debootstrap (scripts/install-deps installs it)"
version=$(dpkg-deb --field "$deb" Version)
# The run's clock and until from the script's header, which names no scripts to play before.
read -r clock until < <(sed -n 's/^# run: clock \([0-9.]*\), until \([0-9.]*\)$/\1 \2/p' "$keys") \
    || fail "$keys has no header line \"# run: clock SECONDS, until SECONDS\""

# Seconds since a time from `date +%s%N`, to a tenth.
seconds_since() {
    local tenths=$(( ($(date +%s%N) - $1) / 100000000 ))
    echo "$((tenths / 10)).$((tenths % 10))"
}

mkdir -p "$work"
base=$work/bookworm-minbase.tar
if [ ! -f "$base" ]; then
    start=$(date +%s%N)
    fresh=$(mktemp -d "$work/debootstrap.XXXXXX")
    debootstrap --variant=minbase bookworm "$fresh" http://deb.debian.org/debian \
        >"$work/debootstrap.log" 2>&1 || { tail -n 20 "$work/debootstrap.log"; fail "debootstrap"; }
    tar -C "$fresh" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf "$fresh"
    echo "debootstrap of the bare root: $(seconds_since "$start") s"
fi

run=$(mktemp -d "$work/run.XXXXXX")
trap 'rm -rf "$run"' EXIT
root=$run/root
mkdir "$root"
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
# A mirror or its name server may fail once: apt tries each download again.
echo 'Acquire::Retries "3";' > "$root/etc/apt/apt.conf.d/80retries"
# What the root holds before, to tell the package's files from those that were there.
in_root find / -xdev | sort > "$run/before"

cp "$deb" "$root/tmp/kubra.deb"
start=$(date +%s%N)
in_root apt-get update -q >"$run/log" 2>&1 || { cat "$run/log"; fail "apt-get update"; }
echo "apt-get update: $(seconds_since "$start") s"
start=$(date +%s%N)
in_root apt-get install -y -q /tmp/kubra.deb >"$run/log" 2>&1 \
    || { cat "$run/log"; fail "apt-get install"; }
echo "apt-get install of the package and what it depends on: $(seconds_since "$start") s," \
    "$(grep -c '^Setting up' "$run/log") packages; $(grep -m1 '^Need to get' "$run/log")"

[ "$(in_root /usr/games/kubra --version)" = "kubra $version" ] || fail "kubra --version"
[ "$(in_root /usr/games/kubra-headless --version)" = "kubra-headless $version" ] \
    || fail "kubra-headless --version"
cp "$keys" "$root/tmp/level.keys"
status=0
in_root /usr/games/kubra-headless --clock "$clock" --until "$until" --keys /tmp/level.keys \
    --trace /tmp/trace.jsonl || status=$?
[ "$status" -eq 3 ] || fail "kubra-headless ended with $status, not 3 (stopped at --until)"
cmp "$root/tmp/trace.jsonl" "$expected" || fail "the installed game's trace is not $expected"
echo "the installed kubra-headless played $(basename "$keys") to the stored trace"

in_root dpkg-query --listfiles kubra > "$run/files"
in_root apt-get remove --purge -y -q kubra >"$run/log" 2>&1 || { cat "$run/log"; fail "purge"; }
# Left behind: a path of the package that was not there before and that no package installed
# now owns (the folders it shares with what it brought are theirs too); and any record of it
# in dpkg's database.
left=$(while read -r path; do
    if [ -e "$root$path" ] && ! grep -qxF "$path" "$run/before" &&
        ! in_root dpkg-query --search "$path" >/dev/null 2>&1; then
        echo "$path"
    fi
done < "$run/files"; ls "$root"/var/lib/dpkg/info/kubra.* 2>/dev/null || true)
[ -z "$left" ] || fail "left after the purge: $left"
state=$(in_root dpkg-query --showformat='${db:Status-Status}' --show kubra 2>/dev/null || true)
[ -z "$state" ] || [ "$state" = not-installed ] || fail "dpkg still has kubra as $state"
echo "purged: nothing of the package's $(wc -l < "$run/files") paths is left"
