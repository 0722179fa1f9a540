#!/usr/bin/env bash
# The game's frame and start-up against the floor of this machine, in one session: builds the game
# and the two floor programs (bench/floor/), starts Xvfb if there is no display, runs each pair
# (floor, game) ROUNDS times alternately and prints the ratios, game over floor, with their spread.
#
#   bench/floor.sh            # 5 rounds
#   ROUNDS=9 bench/floor.sh
#
# Frames are timed with vsync off (--no-vsync): the game's own --stats median of the part named by
# a script's mark, against bare_frame's median; the run is played by the autopilot. The start is
# the launch to the first presented frame, against bare_start's whole process (launch, first
# frame, quit); "warm" has the art cache filled by an earlier launch, "cold art" starts with the
# game's own cache folder emptied, "cold" with the whole cache folder emptied: the GL driver's
# shader cache goes too, so the game builds its drawing pipelines anew, which the floor (started
# before the folder is emptied, and drawing nothing but a clear) never does.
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
# A run played by the autopilot: its first live seconds, then the super phase (speed lines, the
# red edge glow and the aura over the scrolling world) from the frame its aura shows to the frame it
# goes. When it comes depends on the run (a bonus level holds the gauge, a crash starts it again),
# so the script waits for it rather than for a time (ten minutes at most: a pilot that crashes a
# few times in a row takes several); a run that never gets there gives no figure.
cat >"$work/run.txt" <<'S'
wait 10
mark live
wait 15
mark between
wait-shown 600 SuperEffectObj
mark super
wait-hidden 30 SuperEffectObj
mark after
quit
S

# The game's frame figures: "SECTION MEDIAN_US" for each part it timed.
game_frames() {  # SCRIPT [flags]
  local script=$1
  shift
  # A script stopped on a part that never came still reports the parts it timed.
  { "$game" --no-vsync --stats --seed 5 --data-dir "$data" --script "$work/$script" "$@" 2>/dev/null || true; } |
    awk '$3 ~ /^scene=/ { sub("scene=", "", $3); sub("median_us=", "", $5); print $3, $5 }'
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
# Microseconds from the game's launch to its first presented frame: --stats says so on a line of
# its own the moment the frame is up, and the clock outside stops when that line arrives.
first_frame() {
  local t0 t1
  t0=$(date +%s%N)
  t1=$("$game" --no-vsync --stats --frames 1 --data-dir "$data" 2>/dev/null | { read -r _; date +%s%N; cat >/dev/null; })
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

fill_cache() { "$game" --no-vsync --frames 300 --data-dir "$data" >/dev/null 2>&1; }
fill_cache
declare -A pairs
pair() {  # PART GAME FLOOR
  [ -n "$2" ] && [ -n "$3" ] || { echo "$1: no figure (the part was not reached); pair left out" >&2; return 0; }
  pairs[$1]+="$2 $3 $(awk -v g="$2" -v f="$3" 'BEGIN { print g / f }')"$'\n'
}
for round in $(seq "$rounds"); do
  f=$(bare_frame)
  pair hub "$(game_frames hub.txt | awk '$1 == "menu/hub" { print $2 }')" "$f"
  f=$(bare_frame)
  pair gameover "$(game_frames gameover.txt --scene 2 | awk '$1 == "run/gameover" { print $2 }')" "$f"
  f=$(bare_frame)
  run=$(game_frames run.txt --scene 2 --autopilot)
  pair live "$(awk '$1 == "run/live" { print $2 }' <<<"$run")" "$f"
  pair super "$(awk '$1 == "run/super" { print $2 }' <<<"$run")" "$f"
  f=$(wall "$build/bench/bare_start")
  pair start_warm "$(first_frame)" "$f"
  f=$(wall "$build/bench/bare_start")
  rm -rf "$XDG_CACHE_HOME/saucer"
  pair start_cold_art "$(first_frame)" "$f"
  fill_cache
  f=$(wall "$build/bench/bare_start")
  rm -rf "$XDG_CACHE_HOME"
  pair start_cold "$(first_frame)" "$f"
  fill_cache  # so no frame measured next shares the machine with workers painting
  echo "round $round of $rounds done" >&2
done

echo "frame and start-up over the floor, $rounds alternating pairs each (renderer: $("$build/bench/bare_frame" 1 | awk '{ print $2 }'))"
printf '%s' "${pairs[hub]-}" | summary "frame: menu hub"
printf '%s' "${pairs[gameover]-}" | summary "frame: game-over page"
printf '%s' "${pairs[live]-}" | summary "frame: live run"
printf '%s' "${pairs[super]-}" | summary "frame: super phase"
printf '%s' "${pairs[start_warm]-}" | summary "start: warm cache"
printf '%s' "${pairs[start_cold_art]-}" | summary "start: cold art cache"
printf '%s' "${pairs[start_cold]-}" | summary "start: cold cache"
