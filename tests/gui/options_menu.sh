#!/usr/bin/env bash
# The options menu of the built bundle's editor, clicked through the X server as a user
# clicks, in corvel-host on the X display in DISPLAY:
#   options_menu.sh HOST BUNDLE [SHOTS_FOLDER]
# The menu opens at the pointer over the window, its sub-menus open, "About" shows the
# version window, "Tooltip" switches the help bar off and on again (in the state and in the
# Default preset); the pictures of each step are left in SHOTS_FOLDER (PNG).
# HOME is a fresh temporary folder, so that the Default preset the plug-in writes stays there.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../host_common.sh"
host_session menu "$1" "$2"
need_display
shots_folder "${3:-}"

differs() { ! cmp -s "$1" "$2"; }

# Where things are in a 1092 x 689 window (the visualiser open) and a 372 x 689 one: the
# options button's centre, and the menu, which opens with its corner at the pointer, rows
# of ceil(1.35 x 0.02 x 689) = 19 pixels below a border of 2: About, Manuals, Labels,
# Tooltip, Set Default Size. A sub-menu opens beside its row, its first row level with it.
button=353,12
about=393,21
manuals=393,40
tooltip=393,77
english=560,59

# 1. The window as it opens, then with the menu open, then with "Manuals" > "EN" open.
run_host "$work/plain" --editor-screenshot "$shots/editor.png"
run_host "$work/menu" --editor-click "$button" --editor-screenshot "$shots/menu-open.png"
run_host "$work/manuals" --editor-click "$button" --editor-click "$manuals" --editor-click "$english" \
    --editor-screenshot "$shots/menu-manuals-en.png"
differs "$shots/editor.png" "$shots/menu-open.png" || fail "a click on the options button changed nothing on screen"
differs "$shots/menu-open.png" "$shots/menu-manuals-en.png" || fail "the Manuals row opened no sub-menu"

# 2. "About": the version window over the blurred editor, both shapes of the window.
run_host "$work/about" --editor-click "$button" --editor-click "$about" --editor-wait 800 \
    --editor-screenshot "$shots/about-visualiser-open.png"
run_host "$work/about-closed" --set-state-entry tl_k860_plotter_btn=1 --editor-click "$button" --editor-click "$about" \
    --editor-wait 800 --editor-screenshot "$shots/about-visualiser-closed.png"
differs "$shots/editor.png" "$shots/about-visualiser-open.png" || fail "About showed nothing"

# 3. "Tooltip" twice: off, then on again, in the instance's state and in the Default preset
#    that the next instance reads the menu's text from.
run_host "$work/tooltip-off" --editor-click "$button" --editor-click "$tooltip" --list-state-entries
[[ $(entry "$work/tooltip-off" tl_k731_tooltip_b) == 1 ]] \
    || fail "after Tooltip the state holds tl_k731_tooltip_b=$(entry "$work/tooltip-off" tl_k731_tooltip_b), expected 1"
run_host "$work/tooltip-menu" --editor-click "$button" --editor-screenshot "$shots/menu-tooltip-off.png"
run_host "$work/tooltip-on" --editor-click "$button" --editor-click "$tooltip" --list-state-entries
[[ $(entry "$work/tooltip-on" tl_k731_tooltip_b) == 2 ]] \
    || fail "after Tooltip again the state holds tl_k731_tooltip_b=$(entry "$work/tooltip-on" tl_k731_tooltip_b), expected 2"
differs "$shots/menu-open.png" "$shots/menu-tooltip-off.png" || fail "the menu did not change its Tooltip row"

# 4. A large window: the menu's font and rows grow with it (the button's centre at 2184 x
#    1378 is (707, 26), the Manuals row 1.5 rows of 38 below the pointer).
run_host "$work/large" --editor-size 2184x1378 --editor-click 707,26 --editor-click 780,85 \
    --editor-screenshot "$shots/menu-large-window.png"

end_session "options menu (pictures in $shots)"
