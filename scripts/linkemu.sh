#!/usr/bin/env bash
# Two network namespaces joined by the link emulator (tools/linkemu), for measuring the
# application over a lossy or slow link. Needs root (real, for ip netns and TUN devices).
#   bash scripts/linkemu.sh up <name> <lossPercent> <delayMs> <jitterMs>
#       makes namespaces <name>-a (10.84.0.1/24) and <name>-b (10.84.0.2/24), each routing
#       everything, broadcast and multicast too, through its TUN device to the emulator
#   bash scripts/linkemu.sh down <name>
#   bash scripts/linkemu.sh check     a pair of its own: broadcast, multicast and unicast
#       datagrams cross, the delay and the loss are what was asked; exits 77 when this
#       machine cannot make the pair
# Run a program on a side with: ip netns exec <name>-a program ...
# More addresses on side b: ip -n <name>-b addr add 10.84.0.20/24 dev <name>-tb
# The emulator is $ZLINKEMU, or build/tools/linkemu/zlinkemu beside this script.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
emulator="${ZLINKEMU:-$here/build/tools/linkemu/zlinkemu}"

up() {
    local name=$1 loss=$2 delay=$3 jitter=$4 side address
    for side in a b; do
        ip netns add "$name-$side"
        ip -n "$name-$side" link set lo up
        ip -n "$name-$side" tuntap add dev "$name-t$side" mode tun
        [ $side = a ] && address=10.84.0.1 || address=10.84.0.2
        ip -n "$name-$side" addr add "$address/24" broadcast 10.84.0.255 dev "$name-t$side"
        ip -n "$name-$side" link set "$name-t$side" multicast on up
        ip -n "$name-$side" route add default dev "$name-t$side"
        ip -n "$name-$side" route add 224.0.0.0/4 dev "$name-t$side"
        ip -n "$name-$side" route add 255.255.255.255/32 dev "$name-t$side"
        # Packets come in from an address the reverse route may not know; they are kept.
        ip netns exec "$name-$side" sysctl -qw net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.default.rp_filter=0 \
            "net.ipv4.conf.$name-t$side.rp_filter=0" net.ipv4.icmp_echo_ignore_broadcasts=0
    done
    "$emulator" "$name-a" "$name-ta" "$name-b" "$name-tb" "$loss" "$delay" "$jitter" \
        2>"/run/zlinkemu-$name.log" &
    echo $! >"/run/zlinkemu-$name.pid"
    sleep 0.2
    kill -0 "$(cat "/run/zlinkemu-$name.pid")"
}

down() {
    local name=$1 side
    if [ -f "/run/zlinkemu-$name.pid" ]; then
        kill "$(cat "/run/zlinkemu-$name.pid")" 2>/dev/null || true
        sleep 0.2
        cat "/run/zlinkemu-$name.log" >&2 || true
        rm -f "/run/zlinkemu-$name.pid" "/run/zlinkemu-$name.log"
    fi
    for side in a b; do
        ip netns del "$name-$side" 2>/dev/null || true
    done
}

# Side a sends count datagrams to each of the subnet broadcast, the broadcast, a multicast
# group and side b's address; prints how many of each side b received (the unicast ones as
# echoed back) and their mean round trip in ms.
probe() {
    local name=$1 count=$2 heard echoed
    heard=$(mktemp)
    ip netns exec "$name-b" python3 - >"$heard" <<'EOF' &
import socket, struct
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("0.0.0.0", 48484))
group = struct.pack("4s4s", socket.inet_aton("239.255.84.1"), socket.inet_aton("10.84.0.2"))
s.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, group)
s.settimeout(3)
got = {"b": 0, "B": 0, "m": 0}
try:
    while True:
        data, peer = s.recvfrom(100)
        if data[:1] == b"u":
            s.sendto(data, peer)
        else:
            got[data[:1].decode()] += 1
except socket.timeout:
    pass
print(got["b"], got["B"], got["m"])
EOF
    local listener=$!
    sleep 0.5
    echoed=$(ip netns exec "$name-a" python3 - "$count" <<'EOF'
import socket, sys, time
count = int(sys.argv[1])
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_TTL, 4)
s.bind(("10.84.0.1", 0))
sent = {}
for i in range(count):
    for kind, to in (("b", "10.84.0.255"), ("B", "255.255.255.255"), ("m", "239.255.84.1"), ("u", "10.84.0.2")):
        tag = "%s%d" % (kind, i)
        sent[tag] = time.monotonic()
        s.sendto(tag.encode(), (to, 48484))
    time.sleep(0.002)
s.settimeout(2)
trip = []
try:
    while True:
        data = s.recv(100).decode()
        trip.append(time.monotonic() - sent[data])
except socket.timeout:
    pass
print(len(trip), int(1000 * sum(trip) / max(1, len(trip))))
EOF
    )
    wait $listener || true
    echo "$(cat "$heard") $echoed"
    rm -f "$heard"
}

check() {
    if [ "$(id -u)" != 0 ] || [ ! -c /dev/net/tun ] || [ ! -x "$emulator" ] || ! command -v python3 >/dev/null; then
        echo "linkemu check: needs root, /dev/net/tun, python3 and $emulator" >&2
        exit 77
    fi
    local result
    name="zl$$"
    if ! up "$name" 0 50 0 2>/dev/null; then
        down "$name" 2>/dev/null
        echo "linkemu check: this machine cannot make the namespaces" >&2
        exit 77
    fi
    trap 'down "$name" 2>/dev/null' EXIT
    # A clean link: every kind crosses (answered both ways) after two delays.
    read -r -a result <<<"$(probe "$name" 20)"
    echo "clean 50 ms: subnet broadcast ${result[0]}, broadcast ${result[1]}, multicast ${result[2]}, unicast ${result[3]} of 20, round trip ${result[4]} ms"
    [ "${result[0]}" = 20 ] && [ "${result[1]}" = 20 ] && [ "${result[2]}" = 20 ] && [ "${result[3]}" = 20 ]
    [ "${result[4]}" -ge 95 ] && [ "${result[4]}" -le 150 ]
    down "$name" 2>/dev/null
    # 20 % lost each way, 100 ± 30 ms: about 80 % of the broadcasts and 64 % of the round trips.
    up "$name" 20 100 30
    read -r -a result <<<"$(probe "$name" 200)"
    echo "20 % loss: subnet broadcast ${result[0]}, unicast round trips ${result[3]} of 200"
    [ "${result[0]}" -ge 130 ] && [ "${result[0]}" -le 190 ]
    [ "${result[3]}" -ge 100 ] && [ "${result[3]}" -le 160 ]
    echo "linkemu check: ok"
}

case "${1:-}" in
up) [ $# = 5 ] || { echo "usage: $0 up <name> <lossPercent> <delayMs> <jitterMs>" >&2; exit 2; }; up "$2" "$3" "$4" "$5" ;;
down) [ $# = 2 ] || { echo "usage: $0 down <name>" >&2; exit 2; }; down "$2" ;;
check) check ;;
*) sed -n '2,13p' "$0" >&2; exit 2 ;;
esac
