#!/usr/bin/env bash
# The front door in the real window, with real mouse and key events under Xvfb, from a fresh
# start past the newbie guide: the privacy notice, the home screen, a mission and back, a game against the computer and
# back. Pictures of the display go to the folder given (default shots-front-door).
#   bash tests/play/xdotool_front_door.sh [out-folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-shots-front-door}
if [ -z "${POOL_XDOTOOL_INSIDE:-}" ]; then
    POOL_XDOTOOL_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$out"
fi
mkdir -p "$out"
export POOL_DATA_DIR=$(mktemp -d) SDL_AUDIODRIVER=dummy POOL_QUIET=1
grab() { python3 tests/play/xgrab.py "$out/$1.png"; echo "  $out/$1.png"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; }
back() { xdotool key Escape; }
# A player past the newbie guide (its own run is xdotool_newbie.sh): its key stored as an int.
python3 - "$POOL_DATA_DIR/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)")
db.execute("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('bie_key', 0, 1)")
db.commit()
PY

"${POOL_BIN:-build/app/pool}" --size 1280x720 --seed 3 2>"$out/pool-stderr.txt" &
pid=$!
xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
sleep 1.5
grab f01_privacy_notice
click 820 625          # 同意
sleep 1.0
grab f02_accepted_loading
sleep 2.6
grab f03_home
click 390 420          # 任务模式
sleep 0.8
grab f04_chapters
click 640 380          # the centred chapter card
sleep 0.8
grab f05_levels
click 220 275          # level 1
sleep 0.45
grab f06_stamina_countdown
sleep 2.5
grab f07_mission
click 52 48            # pause
sleep 0.6
grab f08_pause
click 640 490          # 返回
sleep 0.15
grab f09_curtain
sleep 1.5
grab f10_back_on_levels
back; sleep 0.6
back; sleep 0.8
grab f11_home_again
click 710 420          # 对战电脑
sleep 0.8
grab f12_opponents
click 166 320          # the first opponent
sleep 3.0
grab f13_against_the_computer
click 52 48
sleep 0.6
click 640 490
sleep 2.0
grab f14_back_on_opponents
click 1216 48          # settings
sleep 0.5
grab f15_settings
back; sleep 0.6
click 72 142           # the shop: its panel is not in this build yet
sleep 0.5
grab f16_shop_not_yet
sleep 2.5
click 1030 420         # 练习
sleep 0.8
grab f17_practice
back; sleep 0.6
click 390 420; sleep 0.8
click 640 380; sleep 0.8
click 760 665          # the level grid's second page
sleep 0.8
grab f18_levels_page2
kill "$pid"
wait "$pid" 2>/dev/null || true
