# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the real-window tests and tools: start_xvfb WxH [wm] starts Xvfb on a display
# it picks itself (-displayfd), so tests running side by side never take the same one,
# exports DISPLAY, and with "wm" also starts openbox. XVFB_PID and WM_PID are left set.
start_xvfb() {
    local size=$1 out
    out=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$out" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 200); do [ -s "$out" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -n 1 "$out")"
    rm -f "$out"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    WM_PID=
    if [ "${2:-}" = wm ]; then
        openbox >/dev/null 2>&1 &
        WM_PID=$!
        sleep 0.5
    fi
}
