#!/usr/bin/env bash
# The person's first shot against the computer in the real window, with real mouse events under
# Xvfb: the cue ball carried and tapped down, the fine-aim wheel turned, the power bar pulled and
# let go. Pictures of the display go to the folder given (default shots-x).
#   bash tests/play/xdotool_first_shot.sh [out-folder] [seed]
# The seed must give the person the break (3 does).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-shots-x}
seed=${2:-3}
# The script runs itself again inside its own X server.
if [ -z "${POOL_XDOTOOL_INSIDE:-}" ]; then
    POOL_XDOTOOL_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$out" "$seed"
fi
mkdir -p "$out"
export POOL_DATA_DIR=${POOL_DATA_DIR:-$(mktemp -d)} SDL_AUDIODRIVER=dummy POOL_QUIET=1
grab() { python3 tests/play/xgrab.py "$out/$1.png"; echo "  $out/$1.png"; }
# Moves the pressed mouse from one point to another in steps of a frame or so.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 steps=$5
    xdotool mousemove "$x0" "$y0" mousedown 1
    for i in $(seq 1 "$steps"); do
        xdotool mousemove $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
        sleep 0.03
    done
}

run() {
    build/app/pool --mode ai --size 1280x720 --seed "$seed" &
    local pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    sleep 3
    grab x1_break_ball_in_hand
    # The cue ball sits at (391, 360) from the top-left: carry it up and left, then tap it down.
    drag 391 360 300 290 12
    grab x2_carried
    xdotool mouseup 1
    sleep 0.3
    xdotool click 1
    sleep 0.8
    grab x3_placed_and_aimed
    # The fine-aim wheel under the power bar: 40 px to the right turns the aim 2 degrees clockwise.
    drag 40 634 80 634 20
    grab x4_fine_aim_in_use
    xdotool mouseup 1
    sleep 0.5
    # The power bar: pulled down most of its length, then let go.
    drag 60 200 60 520 16
    grab x5_power_pulled
    xdotool mouseup 1
    sleep 0.5
    grab x6_after_the_break
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

run
