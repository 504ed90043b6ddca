#!/usr/bin/env bash
# The real program on an X display, driven with xdotool and watched through screenshots.
#   real_program_test.sh PROGRAM SCENARIO
# Scenarios: runs, slash-stops, space-steps, plus-minus-run, drag-steps, esc-ends,
# double-click-ends. Needs DISPLAY (./dev test starts its own Xvfb), xdotool and xwd.
set -uo pipefail

PROGRAM=$1
SCENARIO=$2
PID=

fail() {
  echo "FAIL ($SCENARIO): $*" >&2
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  exit 1
}

[ -n "${DISPLAY:-}" ] || fail "no DISPLAY"
command -v xdotool >/dev/null || fail "xdotool missing"
command -v xwd >/dev/null || fail "xwd missing"

# A fingerprint of what the screen shows (the window sits at the screen's origin).
shot() { xwd -root -silent | md5sum | cut -d' ' -f1; }

# Waits up to 20 s for the process to end by itself; sets STATUS to its exit status, or to
# "still-running". It runs in this shell, never in a $( ) subshell: only the shell that
# started the process reaps it, and to a subshell an ended but unreaped process looks alive.
wait_exit() {
  local i
  STATUS=still-running
  for i in $(seq 1 200); do
    if ! kill -0 "$PID" 2>/dev/null; then
      wait "$PID"
      STATUS=$?
      return
    fi
    sleep 0.1
  done
}

start() {
  # Park the pointer away from the window so no motion changes the pace.
  xdotool mousemove 1270 1010
  "$PROGRAM" &
  PID=$!
  local blank i
  blank=$(shot)
  # The window is mapped before its first picture is drawn: wait for the picture.
  for i in $(seq 1 100); do
    kill -0 "$PID" 2>/dev/null || fail "the program ended at start"
    [ "$(shot)" != "$blank" ] && { sleep 0.3; return; }
    sleep 0.1
  done
  fail "no picture appeared"
}

# Prints how many different screens N screenshots DELAY seconds apart saw.
distinct_shots() {
  local n=$1 delay=$2 i
  for i in $(seq 1 "$n"); do
    shot
    sleep "$delay"
  done | sort -u | wc -l
}

# Stops the animation and waits until the screen stands still.
stop_animation() {
  xdotool key slash
  sleep 0.5
  [ "$(distinct_shots 4 0.2)" -eq 1 ] || fail "the animation did not stop"
}

finish() {
  xdotool key Escape
  wait_exit
  [ "$STATUS" = 0 ] || fail "Esc did not end the program cleanly (status: $STATUS)"
}

start
case "$SCENARIO" in
  runs)
    [ "$(distinct_shots 6 0.1)" -ge 3 ] || fail "the frames do not change while running"
    finish
    ;;
  slash-stops)
    stop_animation
    [ "$(distinct_shots 5 0.3)" -eq 1 ] || fail "the screen changed after /"
    finish
    ;;
  space-steps)
    stop_animation
    first=$(shot)
    xdotool key space
    sleep 0.3
    [ "$(shot)" != "$first" ] || fail "space did not step"
    # 23 more steps make a full turn: the same picture again.
    for i in $(seq 1 23); do
      xdotool key space
      sleep 0.1
    done
    sleep 0.3
    [ "$(shot)" = "$first" ] || fail "24 steps did not come back to the same picture"
    finish
    ;;
  plus-minus-run)
    for key in plus minus comma; do
      stop_animation
      xdotool key "$key"
      sleep 0.3
      [ "$(distinct_shots 6 0.1)" -ge 3 ] || fail "$key did not start a run"
    done
    finish
    ;;
  drag-steps)
    stop_animation
    xdotool mousemove 500 300
    sleep 0.2
    xdotool click 1
    sleep 0.6  # longer than a double-click, so the next click is a new one
    before=$(shot)
    xdotool mousemove 500 340
    sleep 0.3
    down=$(shot)
    [ "$down" != "$before" ] || fail "moving down in drag mode did not step"
    xdotool mousemove 500 320
    sleep 0.3
    [ "$(shot)" = "$before" ] || fail "moving up in drag mode did not step back"
    finish
    ;;
  esc-ends)
    finish
    ;;
  double-click-ends)
    xdotool mousemove 400 300 click --repeat 2 --delay 80 1
    wait_exit
    [ "$STATUS" = 0 ] || fail "a double-click did not end the program cleanly (status: $STATUS)"
    ;;
  *)
    fail "unknown scenario"
    ;;
esac
echo "ok ($SCENARIO)"
