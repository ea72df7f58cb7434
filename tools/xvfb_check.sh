#!/usr/bin/env bash
# The real-window check, run by developers (CI does not): the program in a virtual X display,
# with screenshots at each wait of the walk through the menus into lesson 1 and out
# (tests/data/walk/menus_lesson1.txt, walk-N.png), on its direct arrival in lesson 1 and during a
# visible replay of that lesson's recording, written as PNG pictures to look at.
#   tools/xvfb_check.sh [OUT_FOLDER]      (default build/xvfb)
# The program runs from build/run with dummy audio and its user folder in OUT_FOLDER/home; each
# run ends by SIGTERM and must exit 0. Xvfb and the program are ended by their own ids.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(mkdir -p "${1:-build/xvfb}" && cd "${1:-build/xvfb}" && pwd)
display=${HV_XVFB_DISPLAY:-:77}

# xvfb and x11-apps (xwd) as tools/setup.sh installs packages: dpkg asked first, apt only for
# what is missing.
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for p in xvfb x11-apps xdotool; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "xvfb_check: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

./tools/build.sh build --target play --target levelrun --target xwdpng -DCMAKE_BUILD_TYPE=RelWithDebInfo
program=$root/build/hearthvale
shot() { xwd -root -display "$display" -silent -out "$out/$1.xwd" && "$root/build/tools/xwdpng" "$out/$1.xwd" "$out/$1.png"; }

xvfb=
player=
cleanup() {
  [ -n "$player" ] && kill -TERM "$player" 2>/dev/null || true
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do xwd -root -display "$display" -silent -out /dev/null 2>/dev/null && break; sleep 0.1; done

# Starts the program in a folder in the background; its id in $player.
start() {
  (cd "$1" && exec env DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$out/home" "$program" \
     >"$out/$2.out" 2>"$out/$2.err") &
  player=$!
}
# Ends the program with SIGTERM; it must exit 0.
stop() {
  kill -TERM "$player"
  local status=0
  wait "$player" || status=$?
  player=
  if [ "$status" -ne 0 ]; then
    echo "xvfb_check: $1: the program ended with status $status (see $out/$1.err)" >&2
    exit 1
  fi
}

# 1. The shipped switches: the walk through the menus in the window, a shot at each wait.
rm -rf "$out/home"
(cd "$root/build/run" && env DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$out/home" \
   "$root/build/tools/levelrun" walk --script "$root/tests/data/walk/menus_lesson1.txt" \
   --after-wait "sleep 0.3; xwd -root -display $display -silent -out $out/walk.xwd && $root/build/tools/xwdpng $out/walk.xwd $out/walk-\$HV_WALK_WAIT.png" \
   >"$out/walk.out" 2>"$out/walk.err") || { echo "xvfb_check: the walk failed (see $out/walk.err)" >&2; exit 1; }

# 2. The direct start: straight into lesson 1, which waits for its start.
direct=$out/direct
rm -rf "$direct" "$out/home"
mkdir -p "$direct/data"
for f in "$root/build/run"/* "$root/build/run/data"/*; do
  case "$f" in */data|*/data/test.ini) ;; *) ln -s "$f" "$direct/${f#$root/build/run/}" ;; esac
done
sed -e 's/^Game_No_Menu=.*/Game_No_Menu=1/' -e 's/^Game_Test_Level=.*/Game_Test_Level=1/' \
  "$root/build/run/data/test.ini" >"$direct/data/test.ini"
start "$direct" arrival
sleep "${HV_XVFB_ARRIVAL_WAIT:-4}"
shot arrival
stop arrival

# 3. Lesson 1's recording (made by the level runner), replayed visibly at play speed.
check=$out/record
rm -rf "$check"
"$root/build/tools/levelrun" check --content "$root/build/run" --script "$root/tests/data/level/lesson1_play.txt" \
  --work "$check" >"$out/record.log" 2>&1 || { echo "xvfb_check: the recording failed (see $out/record.log)" >&2; exit 1; }
replay=$check/record
{
  sed -e 's/^Game_Playback=.*/Game_Playback=1/' -e 's/^Game_Visible_Playback=.*/Game_Visible_Playback=1/' \
    -e 's/^Game_No_Menu=.*/Game_No_Menu=1/' -e 's/^Game_Test_Level=.*/Game_Test_Level=1/' "$root/build/run/data/test.ini"
} >"$replay/data/test.ini"
rm -rf "$out/home"
start "$replay" replay
sleep "${HV_XVFB_REPLAY_WAIT:-20}"
shot replay
stop replay

# 4. Escape in lesson 1: the game menu slides in; its Restart asks first.
rm -rf "$out/home"
start "$direct" gamemenu
sleep "${HV_XVFB_ARRIVAL_WAIT:-4}"
DISPLAY="$display" xdotool key Escape
sleep 2
shot gamemenu
DISPLAY="$display" xdotool mousemove 820 372 click 1
sleep 1
shot gamemenu_restart
stop gamemenu

kill -TERM "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=
echo "xvfb_check: $out/walk-*.png, $out/arrival.png, $out/replay.png, $out/gamemenu.png and $out/gamemenu_restart.png"
