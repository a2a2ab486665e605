#!/usr/bin/env bash
# Runs a command in a network namespace of its own, with only the loopback device up, so test
# programs that put device stand-ins on fixed loopback ports can run beside each other.
#   bash scripts/isolated.sh --check     exits 0 when this machine allows it
#   bash scripts/isolated.sh --overlap   exits 0 when test stages should run beside builds or
#                                        each other: allowed here, Z_TEST_OVERLAP not 0, and (by
#                                        default) at least 4 cores, so neither side starves the
#                                        other's waiting tests; Z_TEST_OVERLAP=1 overlaps anyway
#   bash scripts/isolated.sh cmd args…   runs cmd there (fails when it is not allowed)
# As root the namespace is made directly; otherwise in a user namespace mapping the caller to root.
set -euo pipefail
if [ "$(id -u)" = 0 ]; then
    enter=(unshare --net)
else
    enter=(unshare --user --map-root-user --net)
fi
command -v unshare >/dev/null && command -v ip >/dev/null || exit 1
if [ "${1:-}" = --overlap ]; then
    case ${Z_TEST_OVERLAP:-auto} in
        0) exit 1 ;;
        1) ;;
        *) [ "$(nproc)" -ge 4 ] || exit 1 ;;
    esac
    exec bash "$0" --check
fi
if [ "${1:-}" = --check ]; then
    exec "${enter[@]}" sh -c 'ip link set lo up' >/dev/null 2>&1
fi
exec "${enter[@]}" sh -c 'ip link set lo up && exec "$@"' isolated "$@"
