#!/usr/bin/env bash
# The preset browser of the built bundle in a real window, through corvel-host, on the X
# display in DISPLAY, over a small presets folder made here:
#   preset_browser.sh HOST BUNDLE [SHOTS_FOLDER]
# A click on the preset name opens the browser on the current preset's folder; a click on
# another row loads that preset (the state names it afterwards); a click on "Favorites"
# lists the starred presets; "Save as" shows its name panel; "Rename" and "Delete" on a
# picked row show their panels, and their confirm buttons rename the preset or move it to
# the trash. Screenshots of each step go to SHOTS_FOLDER when given.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../host_common.sh"
host_session browser "$1" "$2"
need_display
shots_folder "${3:-}"

presets="$HOME/Documents/Tarvik Labs/K731 Corvel/Presets"

# The plug-in writes its Default preset on its first start; the other presets are copies
# of it (a host's saved state is not a preset file: the host wraps the plug-in's block).
run_host "$work/first"
[[ -s "$presets/Default.K731Preset" ]] || { echo "FAIL: the plug-in wrote no Default preset" >&2; exit 1; }
for name in "Warm Vocal" "Bright Mix" "Drums/Kick Punch" "Drums/Overheads" "Drums/Snare Crack" "Bass/Sub Focus" \
            "Drums/Acoustic/Rooms/Big Room" "Drums/Acoustic/Dry Kit" "Drums/Electronic/808 Tight"; do
    mkdir -p "$(dirname "$presets/$name")"
    cp "$presets/Default.K731Preset" "$presets/$name.K731Preset"
done

mkdir -p "$XDG_CONFIG_HOME/Tarvik Labs"
cat >"$XDG_CONFIG_HOME/Tarvik Labs/K731 Corvel_Presets.settings" <<SETTINGS
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="favoritePresets" val="$presets/Warm Vocal.K731Preset&#10;$presets/Drums/Kick Punch.K731Preset"/>
</PROPERTIES>
SETTINGS

# The window at twice its base size: the browser's rectangle is (0, 8, 744, 482), its name
# button (148, 8, 328, 37), the list from x 297 below the top bar with rows 43 high.
common=(--set-state-entry 'tl_k731_presetname=Drums\Kick Punch' --set-state-entry tl_k731_reddotstate=0
        --editor-size 2184x1378)
name_button=312,26
overheads_row=500,109
favourites_item=80,63
drums_item=80,171
save_as_button=310,459
rename_button=434,459
delete_button=558,459
panel_confirm=446,321     # the confirm button of a two-button panel

run_host "$work/closed" "${common[@]}" --editor-screenshot "$shots/browser-closed.png"
run_host "$work/open" "${common[@]}" --editor-click $name_button --editor-screenshot "$shots/browser-open.png" \
    --list-state-entries
run_host "$work/load" "${common[@]}" --editor-click $name_button --editor-click $overheads_row \
    --editor-screenshot "$shots/browser-loaded.png" --list-state-entries
run_host "$work/favourites" "${common[@]}" --editor-click $name_button --editor-click $favourites_item \
    --editor-screenshot "$shots/browser-favourites.png"
run_host "$work/save-as" "${common[@]}" --editor-click $name_button --editor-click $save_as_button \
    --editor-screenshot "$shots/browser-save-as.png"
run_host "$work/rename" "${common[@]}" --editor-click $name_button --editor-click $overheads_row \
    --editor-click $rename_button --editor-screenshot "$shots/browser-rename.png"
run_host "$work/delete" "${common[@]}" --editor-click $name_button --editor-click $overheads_row \
    --editor-click $delete_button --editor-screenshot "$shots/browser-delete.png"
[[ -f "$presets/Drums/Overheads.K731Preset" ]] || fail "asking about a delete removed the preset"
run_host "$work/delete-folder" "${common[@]}" --editor-click $name_button --editor-click $drums_item \
    --editor-click $delete_button --editor-screenshot "$shots/browser-delete-folder.png"
[[ -d "$presets/Drums" ]] || fail "asking about a folder removed it"
run_host "$work/deleted" "${common[@]}" --editor-click $name_button --editor-click $overheads_row \
    --editor-click $delete_button --editor-click $panel_confirm --editor-screenshot "$shots/browser-deleted.png"
[[ ! -e "$presets/Drums/Overheads.K731Preset" ]] || fail "the confirmed delete left the preset"
[[ -f "$XDG_DATA_HOME/Trash/files/Overheads.K731Preset" && -f "$XDG_DATA_HOME/Trash/info/Overheads.K731Preset.trashinfo" ]] \
    || fail "the deleted preset is not in the trash with its info"

for step in closed open load favourites save-as rename delete delete-folder deleted; do
    (( $(colours "$work/$step") >= 100 )) || fail "the $step screenshot looks blank"
done

# Opening the browser loads nothing; a click on a row loads that preset.
[[ $(entry "$work/open" tl_k731_presetname) == 'Drums\\Kick Punch' ]] \
    || fail "opening the browser changed the current preset to $(entry "$work/open" tl_k731_presetname)"
[[ $(entry "$work/load" tl_k731_presetname) == 'Drums\\Overheads' ]] \
    || fail "a click on the Overheads row left the current preset at $(entry "$work/load" tl_k731_presetname)"
[[ $(entry "$work/load" tl_k731_reddotstate) == 0 ]] || fail "the loaded preset is marked modified"

# The screenshots differ where the browser opens and where the favourites replace the rows.
cmp -s "$shots/browser-closed.png" "$shots/browser-open.png" && fail "the name button did not open the browser"
cmp -s "$shots/browser-open.png" "$shots/browser-favourites.png" && fail "Favorites did not change the list"
cmp -s "$shots/browser-open.png" "$shots/browser-save-as.png" && fail "Save as did not show its name panel"
cmp -s "$shots/browser-loaded.png" "$shots/browser-rename.png" && fail "Rename did not show its name panel"
cmp -s "$shots/browser-loaded.png" "$shots/browser-delete.png" && fail "Delete did not ask"
cmp -s "$shots/browser-delete.png" "$shots/browser-delete-folder.png" && fail "Delete asked the same about the folder"

end_session "preset browser"
