#!/usr/bin/env bash
# The newbie guide in the real window, with real mouse events under Xvfb, from a fresh data folder:
# the privacy notice, the home screen with the guide's arrow and the other modes held back, the
# mission card straight into level 1-1, its tutorial (tap the ball, turn the cue onto the pot line,
# pull the power bar), the rest of the level potted, the win, and the home screen with the guide
# off. Pictures of the display go to the folder given (default shots-newbie).
#   bash tests/play/xdotool_newbie.sh [out-folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-shots-newbie}
if [ -z "${POOL_XDOTOOL_INSIDE:-}" ]; then
    POOL_XDOTOOL_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$out"
fi
mkdir -p "$out"
export POOL_DATA_DIR=$(mktemp -d) SDL_AUDIODRIVER=dummy POOL_QUIET=1
grab() { python3 tests/play/xgrab.py "$out/$1.png"; echo "  $out/$1.png"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; }
balls() { python3 tests/play/xballs.py "$@"; }
# Presses at the first point and moves through the rest, a frame or two apart.
path() {
    local first=1
    while read -r x y; do
        if [ $first = 1 ]; then xdotool mousemove "$x" "$y" mousedown 1; first=0; sleep 0.1
        else xdotool mousemove "$x" "$y"; sleep 0.03; fi
    done
}
# The power bar at the left edge, pulled down by the given pixels and let go.
power() {
    seq 0 16 | awk -v d="$1" '{ printf "60 %d\n", 200 + d * $1 / 16 }' | path
    sleep 0.2
    xdotool mouseup 1
}

"${POOL_BIN:-build/app/pool}" --size 1280x720 --seed 3 2>"$out/pool-stderr.txt" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
sleep 1.5
grab n01_privacy_notice
click 820 625          # 同意
sleep 3.6
grab n02_home_with_the_guide
click 710 420          # 对战电脑: held back while the guide is on
sleep 0.8
grab n03_battle_card_held_back
click 390 420          # 任务模式: the guide's first node
sleep 0.5
grab n04_stamina_countdown
sleep 4.5
# The lesson of level 1-1, then the rest of the level; a lost level is tried again (the tutorial
# comes back with it).
tutorial() {
    local a=$1
    grab "n${a}5_tutorial_tap_the_ball"
    # Both balls now: the lesson's hand covers the cue ball in the next step.
    read -r rx ry <<<"$(balls find red)"
    read -r wx wy <<<"$(balls find white)"
    click "$rx" "$ry"
    sleep 1.5
    grab "n${a}6_tutorial_turn_the_cue"
    # Far out around the cue ball, a few pixels at a time through the pot line and back: the
    # lesson takes the aim when it is within 0.1 degrees and then turns the cue no more.
    python3 - "$wx" "$wy" "$rx" "$ry" <<'PY' | path
import math, sys
wx, wy, rx, ry = map(float, sys.argv[1:])
d = math.hypot(rx - wx, ry - wy)
ux, uy = (rx - wx) / d, (ry - wy) / d
tx, ty = -uy, ux
cx, cy = wx + 450 * ux, wy + 450 * uy
offsets = list(range(0, 150, 3)) + list(range(150, -150, -3)) + list(range(-150, 1, 3))
for o in offsets:
    print(int(round(cx + tx * o)), int(round(cy + ty * o)))
PY
    xdotool mouseup 1
    sleep 1.2
    grab "n${a}7_tutorial_pull_the_power"
    power 300
    sleep 0.4
    grab "n${a}8_tutorial_shot"
    sleep 7
    grab "n${a}9_after_the_tutorial_shot"
}
won=0
for attempt in 1 2 3; do
    tutorial "$attempt"
    for shot in 1 2 3 4 5; do
        [ "$(balls window)" = yes ] && break
        next=$(balls next)
        [ "$next" = none ] && break
        read -r gx gy pull <<<"$next"
        click "$gx" "$gy"
        sleep 0.8
        grab "n${attempt}s${shot}a_aimed"
        power "$pull"
        sleep 8
        grab "n${attempt}s${shot}b_after_the_shot"
    done
    sleep 2
    grab "n${attempt}r_result"
    # Won: both targets lie in the tray.
    if [ "$(balls tray red)" != none ] && [ "$(balls tray yellow)" != none ]; then won=1; break; fi
    click 640 510      # 再来一次
    sleep 4
done
echo "won: $won"
# Home. The win's window offers only the retry and the next level (the back key opens the pause
# menu beneath it), so the way home is the next level's pause menu.
click 770 510          # 下一关
sleep 4.5
grab n30_next_level
click 52 48            # pause
sleep 0.6
grab n31_pause
click 640 490          # 返回
sleep 3.5
grab n32_back_on_the_levels
xdotool key Escape; sleep 0.8
xdotool key Escape; sleep 1.0
grab n33_home_guide_off
click 710 420          # 对战电脑 now opens
sleep 1.0
grab n34_battle_card_opens
kill "$pid"
wait "$pid" 2>/dev/null || true
# The next start from the same folder: the guide stays off.
"${POOL_BIN:-build/app/pool}" --size 1280x720 --seed 3 2>>"$out/pool-stderr.txt" &
pid=$!
xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
sleep 3.5
grab n35_next_start_guide_still_off
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "stored: $(sqlite3 "$POOL_DATA_DIR/prefs.sqlite" "select key, value from prefs where key in ('bie_key', 'StartActivity')" | tr '\n' ' ')"
