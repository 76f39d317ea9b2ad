#!/usr/bin/env bash
# The real program under a virtual X server (xcb platform), driven through its
# menus and Qt's own file dialog with xdotool, seen through screenshots.
#   end_to_end.sh PROGRAM APP_DIR DATA_DIR OUT_DIR X_CURSOR
# X_CURSOR prints the X server's current cursor image (tests/app/x_cursor.cpp).
# Exits 77 (skipped) only when xvfb-run is missing; any other missing tool is
# a failure.
set -uo pipefail

program=$1 app_dir=$2 data_dir=$3 out=$4 cursor_tool=${5:-}

if [[ ${E2E_INSIDE:-} != 1 ]]; then
  if ! command -v xvfb-run > /dev/null; then
    echo "xvfb-run is missing: skipped"
    exit 77
  fi
  mkdir -p "$out"
  E2E_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

for tool in xdotool import convert compare "$cursor_tool"; do
  command -v "$tool" > /dev/null || { echo "FAIL: ${tool:-the cursor tool} is missing"; exit 1; }
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The id of the first window whose name matches, waiting up to 15 s.
wait_window() {
  local id
  for _ in $(seq 1 75); do
    id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -1)
    if [[ -n $id ]]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  return 1
}

# Waits up to 10 s for the error stream to contain the text.
wait_stderr() {
  for _ in $(seq 1 50); do
    grep -qF "$1" "$out/stderr.txt" && return 0
    sleep 0.2
  done
  return 1
}

keys_to() {
  xdotool windowfocus --sync "$1" 2> /dev/null || xdotool windowfocus "$1"
  sleep 0.3
  shift
  xdotool key "$@"
}

# Types a path into Qt's open-file dialog, which starts with the file name
# field focused, and accepts it.
choose_file() {
  local dialog
  dialog=$(wait_window "^Choose a file$") || { fail "no file dialog"; return 1; }
  sleep 0.5
  xdotool windowfocus "$dialog"
  sleep 0.2
  xdotool type --delay 15 "$1"
  sleep 0.2
  xdotool key Return
}

# The fraction of pixels of a colour in an image, in [0, 1].
share_of() {
  convert "$1" -alpha off -fill white +opaque "$2" -fill black -opaque "$2" \
    -negate -format "%[fx:mean]" info:
}

cd "$app_dir" || exit 1
QT_QPA_PLATFORM=xcb "$program" 2> "$out/stderr.txt" &
pid=$!
trap 'kill $pid 2> /dev/null' EXIT

main=$(wait_window "^Envelopes of 3D surfaces$") || { echo "FAIL: the main window never showed"; exit 1; }
sleep 1

# Start-up: a 600 x 400 window, toolbars drawn, the viewer black.
import -window "$main" "$out/start.png"
size=$(identify -format "%wx%h" "$out/start.png")
[[ $size == 600x400 ]] || fail "start-up window is $size"
colours=$(convert "$out/start.png" -format "%k" info:)
(( colours > 8 )) || fail "start-up picture has $colours colours only"
convert "$out/start.png" -crop 500x200+50+120 +repage "$out/start_view.png"
black=$(share_of "$out/start_view.png" black)
[[ $black == 1 ]] || fail "start-up viewer is not all black ($black)"

# A file that stops in its second surface: the warning box "Open", the reason
# on the error stream, the picture unchanged.
printf '2\n0 0 0 1 0 0 0 1 1\n0 0 0 1\n' > "$out/cut_short.txt"
keys_to "$main" ctrl+o
choose_file "$out/cut_short.txt"
box=$(wait_window "^Open$") || fail "no warning box for a file cut short"
wait_stderr "Can't read file: surface 2 of 2 is incomplete" || fail "no message on the error stream"
[[ -n ${box:-} ]] && keys_to "$box" Return
sleep 0.5

# Opens a file with the key through the file dialog, fails on a box after
# it, and takes the window's picture as NAME.png and the viewer's part of it
# as NAME_view.png.
load_and_shoot() {  # key path name
  keys_to "$main" "$1"
  choose_file "$2"
  sleep 1
  if box=$(xdotool search --onlyvisible --name "^Open$" 2> /dev/null | head -1) && [[ -n $box ]]; then
    fail "a box after $3"
    keys_to "$box" Return
  fi
  sleep 0.5
  import -window "$main" "$out/$3.png"
  convert "$out/$3.png" -crop 560x250+20+70 +repage "$out/$3_view.png"
}

# The black share of NAME_view.png lies strictly between LO and HI, and at
# least MIN colours (black among them) each cover 1/PER of it.
check_view() {  # name lo hi min per
  local black big
  black=$(share_of "$out/$1_view.png" black)
  awk -v b="$black" -v lo="$2" -v hi="$3" 'BEGIN { exit !(b > lo && b < hi) }' ||
    fail "black share of the $1 picture is $black"
  big=$(convert "$out/$1_view.png" -format %c histogram:info:- |
        awk -v n=$((560 * 250 / $5)) '$1 + 0 >= n' | wc -l)
  (( big >= $4 )) || fail "the $1 picture shows $big large colours, not $4"
}

# Two triangles apart, each over its own part of the window: their colours
# show (red at least 128, so never black), the rest stays black.
printf '2\n0 0 0  4 0 0  0 4 1\n6 0 2  9 0 2  9 3 2\n' > "$out/two_triangles.txt"
load_and_shoot ctrl+o "$out/two_triangles.txt" two_triangles
check_view two_triangles 0.3 0.95 3 100

# The sample spheres file through Ctrl+S: four discs, one nested in the
# hole of another, in their colours over black.
load_and_shoot ctrl+s "$data_dir/spheres_few.txt" spheres
check_view spheres 0.2 0.95 4 200

# A load that computes for seconds. Meanwhile the pointer over the viewer
# shows the wait cursor, the window is repainted without the closed file
# dialog (it looks as it did before the load), and a key pressed meanwhile
# (F1, How To) is dropped, not answered once the load is over.
awk 'BEGIN { srand(17); print 600
             for (i = 0; i < 600; i++) {
               for (k = 0; k < 9; k++) printf "%d ", int(rand() * 1000); print "" } }' \
  > "$out/many_triangles.txt"
xdotool mousemove --window "$main" 40 360
sleep 0.5
idle=$("$cursor_tool") || fail "no cursor image"
import -window "$main" "$out/before_load.png"
keys_to "$main" ctrl+o
if dialog=$(wait_window "^Choose a file$"); then
  sleep 0.5
  xdotool windowfocus "$dialog"
  sleep 0.2
  xdotool type --delay 15 "$out/many_triangles.txt"
  sleep 0.2
  in_dialog=$("$cursor_tool")
  started=$(date +%s.%N)
  xdotool key Return
  busy=
  for _ in $(seq 1 100); do
    now=$("$cursor_tool")
    if [[ $now != "$idle" && $now != "$in_dialog" ]]; then busy=$now; break; fi
    sleep 0.1
  done
  if [[ -z $busy ]]; then
    fail "no wait cursor during a long load (cursor $now, idle $idle)"
  else
    import -window "$main" "$out/during_load.png"
    xdotool key F1
    # an animated wait cursor changes its image: still busy is neither of the
    # others
    after_shot=$("$cursor_tool")
    [[ $after_shot != "$idle" && $after_shot != "$in_dialog" ]] ||
      fail "the load ended before its screenshot was taken (cursor $after_shot)"
    differ=$(compare -metric AE "$out/before_load.png" "$out/during_load.png" null: 2>&1)
    [[ $differ == 0 ]] || fail "during the load $differ pixels differ from the window before it"
    for _ in $(seq 1 600); do
      [[ $("$cursor_tool") == "$idle" ]] && break
      sleep 0.2
    done
    [[ $("$cursor_tool") == "$idle" ]] || fail "the cursor did not come back after the load"
    echo "long load: $(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }') s"
    sleep 1
    if xdotool search --onlyvisible --name "^Demo HowTo$" > /dev/null 2>&1; then
      fail "a key pressed during the load opened the help afterwards"
    fi
  fi
else
  fail "no file dialog for the long load"
fi

# Help, then "&Quit" ends the program with exit code 0.
keys_to "$main" F1
wait_window "^Demo HowTo$" > /dev/null || fail "no help window"
keys_to "$main" ctrl+q
for _ in $(seq 1 50); do kill -0 $pid 2> /dev/null || break; sleep 0.2; done
if kill -0 $pid 2> /dev/null; then
  fail "the program still runs after Quit"
else
  wait $pid
  rc=$?
  [[ $rc == 0 ]] || fail "exit code $rc"
fi
trap - EXIT

if (( failures )); then
  echo "--- error stream"; cat "$out/stderr.txt"
  exit 1
fi
echo "end to end: passed"
