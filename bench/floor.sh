#!/usr/bin/env bash
# The game's frame and start-up against the floor of this machine, in one session: builds the game
# and the two floor programs (bench/floor/), starts Xvfb if there is no display, runs each pair
# (floor, game) ROUNDS times alternately and prints the ratios, game over floor, with their spread.
#
#   bench/floor.sh            # 5 rounds
#   ROUNDS=9 bench/floor.sh
#
# Frames are timed with vsync off (--no-vsync): the game's own --stats median of the part named by
# a script's mark, against bare_frame's median. The start is the whole process, launch to quit
# after the first presented frame (--frames 1), against bare_start; "warm" has the art cache
# filled by an earlier launch, "cold" starts with an empty cache folder.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
build=build/release
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-6}" --target saucer bare_frame bare_start >/dev/null

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "floor.sh: no display and no Xvfb (apt-get install xvfb)" >&2; exit 1; }
  # Xvfb writes the display number it took once it takes connections.
  exec 3> >(cat >"$work/display")
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "floor.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
fi
export SDL_AUDIODRIVER=dummy        # the floor opens no sound device either
export XDG_CACHE_HOME="$work/cache"  # the player's own cache is left alone
game="$build/saucer"
data="$work/data"

# A returning player: the first run's tutorial and the hub's tutorial are done, so the hub is the
# hub a player sees every day.
cat >"$work/first.txt" <<'S'
wait 3
press ButtonTest_en
press LoadingPanelActive
wait 30
quit
S
cat >"$work/hub_tutorial.txt" <<'S'
wait 3.5
press LoadingPanelActive
wait 3
press Training_Step_4
wait 0.5
press Training_Step_6
wait 0.5
press Training_Step_8
wait 0.5
quit
S
"$game" --headless --seed 5 --data-dir "$data" --script "$work/first.txt" >/dev/null 2>&1
"$game" --headless --seed 5 --data-dir "$data" --script "$work/hub_tutorial.txt" >/dev/null 2>&1

# What each measured part plays; the frames after "mark" are the ones timed.
cat >"$work/hub.txt" <<'S'
wait 3.5
press LoadingPanelActive
wait 3
mark hub
wait 5
quit
S
cat >"$work/gameover.txt" <<'S'
wait 0.5
press StartGame
wait 9
mark gameover
wait 5
quit
S
# The thrust pulsed to stay up for the first seconds of a run: obstacles, crystals, the HUD moving.
# The closing press is the check that the craft lived through the timed part: on a live run there
# is no Continue to press, the script stops there (exit 3) and the figure counts; a craft that died
# shows Continue, the press works, and the figure is left out.
{
  echo "wait 0.5"
  echo "press StartGame"
  echo "wait 3.2"
  echo "mark live"
  for _ in $(seq 6); do echo "hold thrust"; echo "wait 0.25"; echo "release thrust"; echo "wait 0.45"; done
  echo "press ContinueButton"
  echo "quit"
} >"$work/live.txt"

# One game frame figure: the median of the marked part, in microseconds. With EXPECT_EXIT set, a
# run that ends with another exit code gives no figure.
game_frame() {  # SCRIPT SECTION [flags]
  local script=$1 section=$2 out code=0
  shift 2
  out=$("$game" --no-vsync --stats --seed 5 --data-dir "$data" --script "$work/$script" "$@" 2>/dev/null) || code=$?
  [ "$code" = "${EXPECT_EXIT:-0}" ] || return 0
  awk -v s="scene=$section" '$3 == s { sub("median_us=", "", $5); print $5 }' <<<"$out"
}
bare_frame() { "$build/bench/bare_frame" 600 | awk '{ sub("median_us=", "", $3); print $3 }'; }
# Wall time of a whole process in microseconds.
wall() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}

# Ratio lines: NAME then pairs "game floor" on standard input.
summary() {
  sort -t' ' -k3 -g | awk -v name="$1" '
    { game[NR] = $1; floor[NR] = $2; ratio[NR] = $3 }
    END {
      if (NR == 0) { printf "%-22s no figures (a run failed)\n", name; exit }
      m = int((NR + 1) / 2)
      printf "%-22s ratio %.2f (min %.2f, max %.2f, %d pairs)   game %.0f us, floor %.0f us (pair of the median)\n",
             name, ratio[m], ratio[1], ratio[NR], NR, game[m], floor[m]
    }'
}

"$game" --no-vsync --frames 1 --data-dir "$data" >/dev/null 2>&1  # fills the art cache
declare -A pairs
for round in $(seq "$rounds"); do
  for part in hub gameover live; do
    f=$(bare_frame)
    case $part in
      hub) g=$(game_frame hub.txt menu/hub) ;;
      gameover) g=$(game_frame gameover.txt run/gameover --scene 2) ;;
      live) g=$(EXPECT_EXIT=3 game_frame live.txt run/live --scene 2) ;;
    esac
    [ -z "$g" ] && echo "$part: the run did not reach the timed part, or the craft died in it; pair left out" >&2
    [ -n "$g" ] && pairs[$part]+="$g $f $(awk -v g="$g" -v f="$f" 'BEGIN { print g / f }')"$'\n'
  done
  f=$(wall "$build/bench/bare_start")
  g=$(wall "$game" --no-vsync --frames 1 --data-dir "$data")
  pairs[start_warm]+="$g $f $(awk -v g="$g" -v f="$f" 'BEGIN { print g / f }')"$'\n'
  f=$(wall "$build/bench/bare_start")
  rm -rf "$XDG_CACHE_HOME"
  g=$(wall "$game" --no-vsync --frames 1 --data-dir "$data")
  pairs[start_cold]+="$g $f $(awk -v g="$g" -v f="$f" 'BEGIN { print g / f }')"$'\n'
  echo "round $round of $rounds done" >&2
done

echo "frame and start-up over the floor, $rounds alternating pairs each (renderer: $("$build/bench/bare_frame" 1 | awk '{ print $2 }'))"
printf '%s' "${pairs[hub]-}" | summary "frame: menu hub"
printf '%s' "${pairs[gameover]-}" | summary "frame: game-over page"
printf '%s' "${pairs[live]-}" | summary "frame: live run"
printf '%s' "${pairs[start_warm]-}" | summary "start: warm cache"
printf '%s' "${pairs[start_cold]-}" | summary "start: cold cache"
