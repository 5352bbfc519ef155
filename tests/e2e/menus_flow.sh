#!/usr/bin/env bash
# The whole flow with the keyboard alone, on the real game under Xvfb: logo,
# splash and title, a match, the pause menu with each of its menus, the
# option toggles, focus loss, the end of the match, the win screen and the
# end menu, a restart, and quit with status 0. Screens are told apart from
# screenshots; the standard output must hold no error line.
# Usage: menus_flow.sh <path-to-brinewhirl> <data-dir>
set -euo pipefail
binary=$(readlink -f "$1")
data=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
cc -O1 -o "$work/close_window" "$here/close_window.c" -lX11
cc -O1 -o "$work/focus_away" "$here/focus_away.c" -lX11
shot_dir=${BRINEWHIRL_SHOT_DIR:-$work}

cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
binary=$1 work=$2 shot_dir=$3
cd "$work/data"
shot="$work/shot.png"
game=0
window=0

fail() {
  echo "FAIL: $*"
  cp "$shot" "$shot_dir/menus_flow_fail.png" 2>/dev/null
  [ "$game" -ne 0 ] && kill -KILL "$game" 2>/dev/null
  exit 1
}

launch() {
  "$binary" >>"$work/stdout.txt" 2>>"$work/stderr.txt" &
  game=$!
  window=$(timeout 30 xdotool search --sync --name '^Brinewhirl$' | head -n1) || fail "no window"
  [ -n "$window" ] || fail "no window"
}

take() { import -window root "$shot" 2>/dev/null; }

# Held across several frames (also slow ones under load), below X's
# auto-repeat delay of about 0.66 s.
key() {
  for k in "$@"; do xdotool keydown "$k"; done
  sleep 0.45
  for k in "$@"; do xdotool keyup "$k"; done
  sleep 0.35
}

# Pixels per world unit at depth z, and a world box's pixel crop geometry.
crop_of() { # x y halfwidth halfheight z -> WxH+X+Y
  awk -v x="$1" -v y="$2" -v hw="$3" -v hh="$4" -v z="$5" 'BEGIN {
    ppu = 360 / ((19 - z) * 0.57735027); w = int(2 * hw * ppu * 0.8); h = int(2 * hh * ppu * 0.8);
    printf "%dx%d+%d+%d", w, h, int(640 + x * ppu - w / 2), int(360 - y * ppu - h / 2) }'
}

# Share of green pixels in a world box: the highlighted button.
green() { # x y z
  convert "$shot" -crop "$(crop_of "$1" "$2" 2 1 "$3")" +repage -fx "(g>0.24 && r<g/2 && b<g/2) ? 1 : 0" \
    -format "%[fx:mean]" info:
}

# Mean difference between the shot and a full-screen picture (0..1).
screen_diff() {
  [ -f "$work/ref_$1" ] || convert "Texture/$1" -resize 1280x720\! "$work/ref_$1"
  compare -metric MAE "$shot" "$work/ref_$1" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
}

# How well a picture's middle is found inside a world box of the shot: the
# best match over small shifts (0 is perfect).
match_score() { # image x y z
  local ppu geometry size
  ppu=$(awk -v z="$4" 'BEGIN { print 360 / ((19 - z) * 0.57735027) }')
  geometry=$(awk -v x="$2" -v y="$3" -v p="$ppu" 'BEGIN { w = int(4 * p * 0.75); h = int(2 * p * 0.55);
    printf "%dx%d+%d+%d", w, h, int(640 + x * p - w / 2), int(360 - y * p - h / 2) }')
  size=$(awk -v p="$ppu" 'BEGIN { printf "%dx%d", int(4 * p), int(2 * p) }')
  convert "$shot" -crop "$geometry" +repage "$work/box.png"
  convert "Texture/$1" -background white -flatten -resize "$size"\! -gravity center -crop 60%x40%+0+0 +repage \
    "$work/boxref.png"
  compare -metric RMSE -subimage-search "$work/box.png" "$work/boxref.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'
}

below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# Button centres: menu -> "x y z" per button in selection order.
buttons() {
  case $1 in
    pause) echo "0 6 2.5|0 4 2.5|0 2 2.5|0 0 2.5|0 -2 2.5|0 -5 2.5" ;;
    end) echo "2.5 0 2.5|-2.5 0 2.5" ;;
    confirm) echo "2.5 0 3.5|-2.5 0 3.5" ;;
    info) echo "0 -6 3.5" ;;
    options) echo "2 4 3.5|2 1 3.5|2 -2 3.5|0 -6 3.5" ;;
  esac
}

# True when the menu is shown with button n highlighted and the others not.
is_selected() { # menu n
  local i=0 IFS='|'
  for b in $(buttons "$1"); do
    IFS=' ' read -r x y z <<<"$b"
    local share
    share=$(green "$x" "$y" "$z")
    if [ "$i" -eq "$2" ]; then below 0.4 "$share" || return 1; else below "$share" 0.1 || return 1; fi
    i=$((i + 1))
  done
}

# No highlighted button anywhere a menu puts one.
no_menu() {
  for m in pause end confirm options; do
    local IFS='|'
    for b in $(buttons "$m"); do
      IFS=' ' read -r x y z <<<"$b"
      below "$(green "$x" "$y" "$z")" 0.1 || return 1
    done
  done
}

# Retries a check on fresh screenshots for up to 40 s.
until_shown() {
  local what=$1
  shift
  for _ in $(seq 1 20); do
    take
    "$@" && return 0
    sleep 1
  done
  fail "$what"
}

screen_is() { below "$(screen_diff "$1")" 0.05; }
screen_not() { ! screen_is "$1"; }
toggle_shows() { # image x y other: the button matches the image better than the other state's
  below "$(match_score "$1" "$2" "$3" 3.5)" "$(match_score "$4" "$2" "$3" 3.5)"
}

stdout_has() { grep -c "$1" "$work/stdout.txt" || true; }

# 0: no input: the splash, then the title; the window closes with status 0.
launch
until_shown "splash" screen_is controllerrequire.png
until_shown "title" screen_is QualityTitleBrinewhirlScreen.png
[ "$(stdout_has 'Title Created')" -eq 0 ] || fail "Title Created without a skip"
"$work/close_window" "$window"
wait "$game" || fail "closing the window during the title: status $?"

# 1: Return held from the start skips to the title once loading is done.
launch
xdotool keydown Return
for _ in $(seq 1 60); do
  [ "$(stdout_has 'Title Created')" -eq 1 ] && break
  sleep 0.5
done
[ "$(stdout_has 'Title Created')" -eq 1 ] || fail "no Title Created"
until_shown "title after the skip" screen_is QualityTitleBrinewhirlScreen.png
xdotool keyup Return
sleep 1
take
screen_is QualityTitleBrinewhirlScreen.png || fail "the held Return closed the title"
cp "$shot" "$shot_dir/menus_flow_title.png"

# 2: Return starts the match.
key Return
until_shown "the match" screen_not QualityTitleBrinewhirlScreen.png
cp "$shot" "$shot_dir/menus_flow_match.png"

# 3: Esc opens the pause menu on Resume.
key Escape
until_shown "pause menu on Resume" is_selected pause 0
cp "$shot" "$shot_dir/menus_flow_pause.png"

# 4: How to play and back.
key Down; key Down
until_shown "pause menu on How to play" is_selected pause 2
key Return
until_shown "information panel" is_selected info 0
cp "$shot" "$shot_dir/menus_flow_howtoplay.png"
key Return
until_shown "back on How to play" is_selected pause 2

# 5 and 6: options: mute music, leave full screen.
key Down; key Return
until_shown "options on the music toggle" is_selected options 0
key Return
key Down; key Down; key Return
key Down
until_shown "options on Cancel" is_selected options 3
until_shown "music toggle muted" toggle_shows Muted.png 2 4 Unmuted.png
until_shown "sound toggle unmuted" toggle_shows Unmuted.png 2 1 Muted.png
until_shown "full-screen toggle windowed" toggle_shows Windowed.png 2 -2 Fullscreen.png
cp "$shot" "$shot_dir/menus_flow_options.png"

# 7: Cancel, credits, Esc closes only the credits.
key Return
until_shown "pause menu on Options" is_selected pause 3
key Down; key Return
until_shown "credits panel" is_selected info 0
cp "$shot" "$shot_dir/menus_flow_credits.png"
key Escape
until_shown "pause menu on Credits" is_selected pause 4

# 8: Restart asks first, starting on Cancel.
key Up; key Up; key Up
until_shown "pause menu on Restart" is_selected pause 1
key Return
until_shown "confirm on Cancel" is_selected confirm 0
key Return
until_shown "pause menu on Restart again" is_selected pause 1

# 9: Esc closes the pause menu.
key Escape
until_shown "no menu" no_menu

# 10: focus away and back.
"$work/focus_away" "$window" 1500
sleep 1
[ "$(stdout_has 'Focus Lost')" -ge 1 ] || fail "no Focus Lost"
[ "$(stdout_has 'Focus GAINED')" -ge 2 ] || fail "no second Focus GAINED"

# 11: end the match now; the win screen; Return until the end menu.
win_screen() {
  xdotool keydown Alt_R keydown Shift_R
  sleep 0.15
  key e
  xdotool keyup Shift_R keyup Alt_R
  for _ in $(seq 1 12); do
    sleep 2
    take
    is_selected end 0 && return 0
    key Return
  done
  fail "no end menu"
}
win_screen
cp "$shot" "$shot_dir/menus_flow_endmenu.png"

# 12: Restart: a new match.
key Return
until_shown "new match" no_menu
sleep 1

# 13: end it again and quit from the end menu.
win_screen
key Right
until_shown "end menu on Quit" is_selected end 1
key Return
status=0
for _ in $(seq 1 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "Quit did not end the game"
wait "$game" || status=$?
exit $status
INNER

status=0
bash "$here/../support/with-xvfb.sh" bash "$work/inner.sh" "$binary" "$work" "$shot_dir" || status=$?
echo "--- stdout"
cat "$work/stdout.txt" 2>/dev/null || true
echo "--- stderr"
cat "$work/stderr.txt" 2>/dev/null || true

fail=0
if [ "$status" -ne 0 ]; then
  echo "FAIL: exit status $status"
  fail=1
fi
if [ "$(grep -c 'Title Created' "$work/stdout.txt")" -ne 1 ]; then
  echo "FAIL: \"Title Created\" is not printed exactly once"
  fail=1
fi
# The second run's window mode change rebuilt the framebuffer once more
# (printf output reaches the file only at exit).
if [ "$(awk '/^Height: /{run++} run==2 && /^GL_FRAMEBUFFER_COMPLETE$/{n++} END{print n+0}' "$work/stdout.txt")" -lt 3 ]; then
  echo "FAIL: leaving full screen did not rebuild the framebuffer"
  fail=1
fi
for bad in "CAN'T FIND YO LEVEL" "Error Loading Texture" " could not be found." "Could not add script" "FMOD error!"; do
  if grep -qF "$bad" "$work/stdout.txt"; then
    echo "FAIL: standard output has \"$bad\""
    fail=1
  fi
done
[ "$fail" -eq 0 ] && echo "PASS"
exit "$fail"
