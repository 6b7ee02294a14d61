# pipewire.bash -- a private PipeWire sound server over a null sink, as Debian 12's desktops play
#
# Sourced after measure.bash, not run. pipewire, wireplumber and pipewire-pulse run with a
# runtime folder, a configuration and a D-Bus session of their own under $work, so nothing of
# the machine's own sound (if any) is touched, and they end with the script. The sink is a
# null sink: what is played into it is mixed and thrown away, as a sound card would play it.

pipewire_packages=(pipewire wireplumber pipewire-pulse)
pipewire_sink=kubra-null

# Installs what is missing, without the recommended packages: pipewire-alsa would take over
# ALSA, and pipewire-pulse stands in for pulseaudio, which it cannot be installed beside.
# Only this script installs them; scripts/install-deps, which players and CI run, never does.
install_pipewire() {
    local missing=() p
    for p in "${pipewire_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    if dpkg-query -W -f='${Status}' pulseaudio 2>/dev/null | grep -q 'install ok installed'; then
        die "pulseaudio is installed, which pipewire-pulse cannot stand beside; not measured"
    fi
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 ||
            die "please run as root: apt-get install --no-install-recommends ${missing[*]}"
        as_root=(sudo)
    fi
    say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q >/dev/null
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# Starts the private D-Bus session, pipewire, wireplumber and pipewire-pulse, and waits for
# the null sink and the PulseAudio socket. Exports what their clients find them by, and sets
# server_pids (pipewire, wireplumber, pipewire-pulse) for their CPU readings.
start_pipewire() {
    local home=$work/pipewire
    mkdir -p "$home/run" "$home/config/pipewire/pipewire.conf.d" "$home/state" "$home/data"
    chmod 700 "$home/run"
    cat >"$home/config/pipewire/pipewire.conf.d/null-sink.conf" <<EOF
context.objects = [
    { factory = adapter
      args = {
          factory.name = support.null-audio-sink
          node.name = $pipewire_sink
          node.description = "Kubra's null sink"
          media.class = Audio/Sink
          audio.position = [ FL FR ]
          object.linger = true
      }
    }
]
EOF
    export XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state
    export XDG_DATA_HOME=$home/data DBUS_SESSION_BUS_ADDRESS=unix:path=$home/run/bus
    dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
        --syslog-only &
    started+=("$!")
    wait_for_file "$home/run/bus"
    server_pids=()
    local server
    for server in pipewire wireplumber pipewire-pulse; do
        "$server" >>"$work/$server.log" 2>&1 &
        started+=("$!")
        server_pids+=("$!")
        [ "$server" = pipewire ] && wait_for_file "$home/run/pipewire-0"
    done
    wait_for_file "$home/run/pulse/native"
    local _
    for _ in $(seq 100); do
        pw-cli ls Node 2>/dev/null | grep -q "node.name = \"$pipewire_sink\"" && return
        sleep 0.05
    done
    die "PipeWire did not show its null sink (see $work/pipewire.log)"
}

wait_for_file() {  # path
    local _
    for _ in $(seq 100); do
        [ -e "$1" ] && return
        sleep 0.05
    done
    die "$1 did not appear"
}

# The samples the server mixes into the null sink, 16-bit mono, raw on standard output as
# each cycle of its graph hands them over (stdbuf: pw-record's own output would wait for
# 4 KiB). Its latency, 256 samples, is no shorter than the game's stream asks for, so that the
# game sets the pace of the graph, as it would with nothing else playing.
capture_sink() {
    stdbuf -o0 pw-record --target "$pipewire_sink" -P '{ stream.capture.sink = true }' \
        --rate 48000 --channels 1 --format s16 --latency 256 -
}
