#!/usr/bin/env bash
# The built bundle's visualiser while audio plays, through corvel-host (which feeds noise
# from a thread of its own while the editor is open, as a DAW's audio thread does), on the
# X display in DISPLAY:
#   visualiser.sh HOST BUNDLE
# The screenshot's plot holds the spectrum fills in their colours: the input's yellow and
# the output's blue-green, mixed where they overlap (everywhere, with default settings);
# where a boosted band lifts the output above the input only the output's colour shows,
# where a cut band lowers it only the input's; each switch hides its fill.
# HOME is a fresh temporary folder, so that the Default preset the plug-in writes stays there.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../host_common.sh"
host_session visualiser "$1" "$2"
need_display

# The fills over the plot's background 0x0A0A0A: the output's 0xA604C5ED, the input's
# 0xA6FFFF00, and the output's over the input's.
output_only=06849E input_only=A9A904 both=3EBB9B

# shot NAME ARGS...: one run with a fresh HOME; its output in $work/NAME. Blocks of 2048
# samples give the spectra 2048-point transforms (23 Hz a bin): on the plot's logarithmic
# axis the 512-point ones of smaller blocks draw their lowest two bins across the whole
# first decade and a half, where a few dB between input and output would fill thousands
# of pixels in one colour whatever the bands do.
shot() {
    local name=$1; shift
    fresh_home "$work/$name.home"
    run_host "$work/$name" --editor-play --block-size 2048 --editor-wait 1500 --editor-screenshot "$work/$name.png" \
        --editor-count-colour $output_only --editor-count-colour $input_only --editor-count-colour $both "$@"
    echo "$name: output alone $(pixels "$name" $output_only), input alone $(pixels "$name" $input_only), both $(pixels "$name" $both) pixels"
}

# pixels NAME RGB: the count the host gave for that colour.
pixels() {
    local line
    line=$(grep -m1 -i "^editor colour rgb=$2 " "$work/$1") || { echo -1; return; }
    [[ $line =~ pixels=([0-9]+) ]] && echo "${BASH_REMATCH[1]}"
}

# 1. Default settings pass the noise unchanged: the two fills coincide.
shot plain
(( $(pixels plain $both) > 20000 )) || fail "the fills are missing: $(pixels plain $both) pixels where they should overlap"
# (Each instance draws its own component tolerances, which may leave the output a tenth of a
# dB above or below the input: a pixel-high seam of one colour along the edge; and the
# lowest bins, which may lie a few dB apart, span the plot's whole first decade.)
(( ($(pixels plain $output_only) + $(pixels plain $input_only)) * 25 < $(pixels plain $both) )) \
    || fail "with default settings the fills differ: output alone $(pixels plain $output_only), input alone $(pixels plain $input_only) pixels"

# 2. Boosted bands: both fills, and the output's alone above the input's. Two bands, so
#    that what they change outweighs what the spectra's lowest bins may differ by.
band=(--set-text "HMB Freq=2000" --set-text "HMB Type=Peak" --set-text "HB Freq=8000" --set-text "HB Type=Peak")
shot boost --set-text "HMB Gain=12" --set-text "HB Gain=12" "${band[@]}"
blocks=$(grep -m1 '^editor stopped ' "$work/boost" | sed 's/.*blocks=//')
# 1.5 s at 48 kHz in blocks of 2048 is some 35 blocks.
(( ${blocks:-0} >= 18 )) || fail "the host played only ${blocks:-no} blocks while the editor was open"
(( $(pixels boost $both) > 20000 )) || fail "with a boost the fills barely overlap: $(pixels boost $both) pixels"
(( $(pixels boost $output_only) > 3000 && $(pixels boost $output_only) > 3 * $(pixels boost $input_only) )) \
    || fail "with a boost the output hardly rises above the input: output alone $(pixels boost $output_only), input alone $(pixels boost $input_only) pixels"

# 3. Cut bands: the input's fill alone shows above the output's.
shot cut --set-text "HMB Gain=-12" --set-text "HB Gain=-12" "${band[@]}"
(( $(pixels cut $input_only) > 3000 && 2 * $(pixels cut $input_only) > 3 * $(pixels cut $output_only) )) \
    || fail "with a cut the input hardly shows above the output: input alone $(pixels cut $input_only), output alone $(pixels cut $output_only) pixels"

# 4. "IN" off: only the output's fill; both off: none.
shot no-input --set-state-entry tl_k860_inplot_btn=1 --set-text "HMB Gain=12" --set-text "HB Gain=12" "${band[@]}"
(( $(pixels no-input $output_only) > 20000 )) || fail "with IN off the output fill is missing: $(pixels no-input $output_only) pixels"
(( $(pixels no-input $input_only) + $(pixels no-input $both) < 100 )) || fail "with IN off the input fill still shows"

shot none --set-state-entry tl_k860_inplot_btn=1 --set-state-entry tl_k860_outplot_btn=1
(( $(pixels none $output_only) + $(pixels none $input_only) + $(pixels none $both) < 100 )) \
    || fail "with IN and OUT off a fill still shows"

end_session "visualiser"
