#!/usr/bin/env bash
# End-to-end checks of the built bundle through corvel-host, one case per CTest test:
#   e2e.sh CASE HOST BUNDLE
# Every case runs with HOME at a fresh temporary folder, so that the presets the plug-in
# writes on loading never reach the real home.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/host_common.sh"
case_name=$1
host_session e2e "$2" "$3"

# Checks one rendered output: no NaN or Inf, and not silent.
check_clean_output() {
    local out=$1 what=$2 line
    line=$(grep '^output ' "$out") || { fail "$what: no output line"; return; }
    [[ $(field "$line" nonfinite) == 0 ]] || fail "$what: NaN or Inf in the output ($line)"
    [[ $(field "$line" rms_db) != "-inf" ]] || fail "$what: the output is silent ($line)"
}

# le16/le32 N: N as little-endian bytes.
le16() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }

# unit_sample_wav FILE: 3 s of 48 kHz stereo 32-bit float, silent but for one sample of
# 0.001 (bytes 6f 12 83 3a) on both channels at 1.0 s.
unit_sample_wav() {
    local file=$1 rate=48000 frames=144000 at=48000
    {
        printf 'RIFF'; le32 $((36 + frames * 8)); printf 'WAVEfmt '
        le32 16; le16 3; le16 2; le32 $rate; le32 $((rate * 8)); le16 8; le16 32
        printf 'data'; le32 $((frames * 8))
        head -c $((at * 8)) /dev/zero
        printf '\x6f\x12\x83\x3a\x6f\x12\x83\x3a'
        head -c $(((frames - at - 1) * 8)) /dev/zero
    } >"$file"
}

case $case_name in
names)
    # Name and default text of every parameter, in the host's order ("Dump Info" shows
    # one space, written <space> here).
    expected=$(cat <<'TABLE'
Dump Info|<space>
Bypass|OFF
Polarity|OFF
OS|OFF
LB SW|ON
LMB SW|ON
HMB SW|ON
HB SW|ON
LB Step SW|ON
LMB Step SW|ON
HMB Step SW|ON
HB Step SW|ON
LB Freq|20
LMB Freq|70
HMB Freq|800
HB Freq|2.5K
LB Gain|0.0
LMB Gain|0.0
HMB Gain|0.0
HB Gain|0.0
Hammer SW|OFF
Voicing|0.0
HP SW|ON
HP Freq|OFF
LP SW|OFF
LP Freq|OFF
Tremor Gain|0.00
Main Out|0.0dB
Trim Out|0.0dB
LB Type|Punchx1
LMB Type|Punchx1
HMB Type|Punchx1
HB Type|Punchx1
LS SW|HS ON
LS Freq|100
LS Gain|0.00
HS SW|HS ON
HS Freq|10.0K
HS Gain|0.00
Mix|0%D
Dual Mono|ON
HPF Pos|Post Hammer
TABLE
)
    run_host "$work/list" --list
    actual=$(grep '^param ' "$work/list" | while IFS= read -r line; do
        text=$(field "$line" default_text)
        [[ $text == " " ]] && text="<space>"
        echo "$(field "$line" name)|$text"
    done)
    [[ $(grep -c '^param ' "$work/list") == 42 ]] || fail "expected 42 parameters"
    grep -q '^plugin name="K731 Corvel" manufacturer="Tarvik Labs" version="2.0.4" format=VST3 parameters=42' "$work/list" \
        || fail "plug-in description: $(grep '^plugin ' "$work/list")"
    if [[ "$actual" != "$expected" ]]; then
        fail "parameter names or default texts differ (expected left, found right):"
        diff <(echo "$expected") <(echo "$actual") >&2 || true
    fi
    ;;

noise)
    for rate in 44100 96000; do
        for precision in 32 64; do
            run_host "$work/out" --signal noise --duration 1 --sample-rate $rate --precision $precision
            check_clean_output "$work/out" "noise at $rate Hz, $precision-bit"
        done
    done
    ;;

state)
    # Normalised settings only where the value is exact: the plug-in snaps stepped values
    # (LB Freq 0.25 becomes 33 Hz, normalised 0.253953), which a restore then reports.
    settings=(--set-text "HMB Gain=6" --set-text "HMB Freq=3.2K" --set-text "LB Freq=33"
              --set "Polarity=1" --set-text "OS=1" --set-text "Mix=40" --set-text "Main Out=-3.5"
              --set "LB Step SW=0")
    run_host "$work/first" "${settings[@]}" --save-state "$work/saved.state" --list
    run_host "$work/second" --load-state "$work/saved.state" --list --save-state "$work/resaved.state"
    # Values and texts of a fresh instance after the restore are those that were saved.
    if ! diff <(grep '^param ' "$work/first") <(grep '^param ' "$work/second") >&2; then
        fail "the restored parameters differ from the saved ones"
    fi
    # The whole block, the plug-in's own entries beyond the parameters included, comes
    # back unchanged when the restored instance saves again.
    cmp -s "$work/saved.state" "$work/resaved.state" || fail "the state saved after a restore differs from the restored one"
    # And the values are not simply the defaults.
    grep -q 'name="HMB Gain" .* text="6.0"' "$work/second" || fail "HMB Gain was not restored as 6.0"
    grep -q 'name="Main Out" .* text="-3.5dB"' "$work/second" || fail "Main Out was not restored as -3.5dB"
    grep -q 'name="Mix" .* text="40%D"' "$work/second" || fail "Mix was not restored as 40%D"

    # A file that is no saved state is refused, not reported as restored.
    printf 'not a state' >"$work/garbage.state"
    if "$host" --plugin "$bundle" --load-state "$work/garbage.state" >"$work/bad" 2>&1; then
        fail "a damaged state file was accepted"
    fi
    ;;

deep-state)
    # A block nested 100,000 elements deep (hand-made, or a damaged project) is handed to the
    # plug-in as a host hands back a stored state: the plug-in refuses it, keeps the state it
    # had and plays on, and the host process survives.
    run_host "$work/saved" --set-text "Mix=40" --save-state "$work/mix40.state"
    xml='<?xml version="1.0" encoding="UTF-8"?> <K731>'"$(printf '<a>%.0s' $(seq 100000))"
    { printf 'VC2!'; le32 ${#xml}; printf '%s' "$xml"; printf '\0'; } >"$work/deep.block"
    run_host "$work/deep" --load-state "$work/mix40.state" --load-plugin-block "$work/deep.block" \
        --list --signal noise --duration 0.5
    grep -q '^plugin_block handed=' "$work/deep" || fail "the block was not handed to the plug-in"
    grep -q 'name="Mix" .* text="40%D"' "$work/deep" || fail "the state before the refused block was not kept (Mix)"
    check_clean_output "$work/deep" "noise after the refused block"
    ;;

boost)
    # +9 dB "Peak" band at 2 kHz; at 200 Hz, more than three octaves below, a Q of 1 leaves
    # well under 0.5 dB. The rest of the chain is the same at both frequencies, so the
    # difference of the two gains is the band's boost. Tolerance: 1 dB (random component
    # tolerances of the band and the colour stages at -20 dBFS stay well inside it).
    band=(--set-text "HMB Freq=2.0K" --set-text "HMB Gain=+9" --set-text "HMB Type=Peak")
    for f in 2000 200; do
        run_host "$work/sine$f" "${band[@]}" --signal sine --frequency $f --level -20 --duration 2 \
            --sample-rate 48000 --measure $f
        check_clean_output "$work/sine$f" "sine at $f Hz"
    done
    grep -q '^set .*name="HMB Freq" .*text="2.0K"' "$work/sine2000" || fail "HMB Freq did not read 2.0K"
    grep -q '^set .*name="HMB Gain" .*text="9.0"' "$work/sine2000" || fail "HMB Gain did not read 9.0"
    grep -q '^set .*name="HMB Type" .*text="Peak"' "$work/sine2000" || fail "HMB Type did not read Peak"
    high=$(field "$(grep '^measure .*channel=0' "$work/sine2000")" gain_db)
    low=$(field "$(grep '^measure .*channel=0' "$work/sine200")" gain_db)
    echo "gain at 2 kHz: $high dB, at 200 Hz: $low dB"
    awk -v h="$high" -v l="$low" 'BEGIN { d = h - l; exit !(d > 8.0 && d < 10.0) }' \
        || fail "2 kHz should be 9 +- 1 dB above 200 Hz, found $high - $low dB"
    ;;

hammer)
    drive=(--set-text "Hammer SW=1" --set-text "OS=1" --set-text "Voicing=100")
    for setup in "44100 32" "96000 64"; do
        read -r rate precision <<<"$setup"
        run_host "$work/out" "${drive[@]}" --signal noise --level -6 --duration 1 \
            --sample-rate $rate --precision $precision
        check_clean_output "$work/out" "driven noise at $rate Hz, $precision-bit"
        latency=$(field "$(grep '^latency ' "$work/out")" samples)
        [[ ${latency:-0} -gt 0 ]] || fail "oversampling reports no latency at $rate Hz (latency ${latency:-none})"
    done
    ;;

latency)
    # With oversampling on, host bypass delays the signal by exactly the latency the
    # plug-in reports to the host, so that a bypassed track stays aligned.
    for setup in "44100 32" "96000 64"; do
        read -r rate precision <<<"$setup"
        run_host "$work/out" --set-text "OS=1" --set "Bypass=1" --signal impulse --duration 0.1 \
            --sample-rate $rate --precision $precision
        latency=$(field "$(grep '^latency ' "$work/out")" samples)
        line=$(grep '^output ' "$work/out")
        [[ ${latency:-0} -gt 0 && $(field "$line" peak_at) == "$latency" && $(field "$line" peak_db) == "-12.00" ]] \
            || fail "at $rate Hz the bypassed impulse should leave whole after the reported $latency samples: $line"
    done
    ;;

preset)
    preset="$HOME/Documents/Tarvik Labs/K731 Corvel/Presets/Default.K731Preset"
    run_host "$work/out"
    [[ -s "$preset" ]] || fail "loading the bundle did not create $preset"
    ;;

cli)
    # Command lines the host must refuse: exit status 2 for a malformed command line,
    # 1 for a run that cannot be done.
    while IFS='|' read -r status args; do
        eval "set -- $args"
        code=0
        "$host" --plugin "$bundle" "$@" >"$work/refused" 2>&1 || code=$?
        [[ $code == "$status" ]] || { fail "corvel-host $args: exit $code, expected $status"; cat "$work/refused" >&2; }
    done <<'TABLE'
2|--set "HMB Gain=1.5"
2|--set "HMB Gain"
2|--channels 3 --signal noise
2|--precision 16 --signal noise
2|--sample-rate fast --signal noise
2|--output x.wav
2|--editor-size 744
2|--editor-size 0x689
2|--editor-screenshot shot.jpg
2|--editor-wait soon
2|--editor-click 5
2|--editor-click -1,4
2|--set-state-entry =1
2|--response 100
2|--response 30000 --signal impulse --sample-rate 48000
2|--play-first-at 44100
2|--play-first-at 4000 --signal noise
1|--set "No Such Knob=0.5"
1|--input does-not-exist.wav
TABLE
    # Into a file first: grep -q stops reading at the first match, and under pipefail the
    # host's write to the closed pipe would then fail the check.
    "$host" --help >"$work/help" 2>&1 || fail "--help exited with an error"
    grep -q '^Usage: corvel-host --plugin' "$work/help" || fail "--help shows no usage"

    # A WAV written by the host reads back as input: mono file widened to stereo, at the
    # file's own rate; another rate is refused rather than played at the wrong speed.
    # The first run bypasses the plug-in, so that the file holds the generated sine as it was.
    run_host "$work/first" --set "Bypass=1" --signal sine --frequency 440 --duration 0.5 --sample-rate 44100 \
        --channels 1 --output "$work/mono.wav"
    run_host "$work/second" --input "$work/mono.wav" --channels 2 --measure 440 --output "$work/stereo.wav"
    line=$(grep '^render ' "$work/second")
    [[ $(field "$line" sample_rate) == 44100 && $(field "$line" channels) == 2 && $(field "$line" samples) == 22050 ]] \
        || fail "the WAV input was not read at its own rate and length: $line"
    levels=$(grep '^measure ' "$work/second" | while IFS= read -r line; do field "$line" input_db; done)
    awk '{ if ($1 < -12.05 || $1 > -11.95) bad = 1; n++ } END { exit !(n == 2 && !bad) }' <<<"$levels" \
        || fail "the sine did not come back at -12 dBFS on both channels: $(echo $levels)"
    if "$host" --plugin "$bundle" --input "$work/mono.wav" --sample-rate 48000 >/dev/null 2>&1; then
        fail "a file at 44100 Hz was rendered at 48000 Hz"
    fi
    ;;

allocations)
    # The process call allocates nothing after the first block, whatever the settings:
    # counted on the rendering thread through the host's own allocation functions, which the
    # loaded bundle's calls reach too (the wrapper's code and the plug-in's alike).
    for setup in "32 -" "64 -" "32 on" "64 on"; do
        read -r precision switches <<<"$setup"
        on=()
        [[ $switches == on ]] && on=(--set-text "OS=1" --set-text "Hammer SW=1" --set-text "Dual Mono=1")
        run_host "$work/out" "${on[@]}" --signal noise --duration 1 --precision $precision --count-allocations
        line=$(grep '^allocations ' "$work/out") || { fail "no allocations line"; continue; }
        if [[ $line == *unavailable=* ]]; then
            echo "SKIPPED: $line"
            break
        fi
        echo "$precision-bit, switches $switches: $line"
        [[ $(field "$line" blocks) -gt 10 ]] || fail "too few blocks counted: $line"
        [[ $(field "$line" later_blocks_allocating) == 0 && $(field "$line" later_frees) == 0 ]] \
            || fail "$precision-bit, switches $switches: process calls after the first allocate: $line"
    done
    ;;

repeatable)
    # The same render in fresh instances (and a fresh HOME each time) must give the same
    # sound, up to the random component tolerances, whenever the plug-in's message thread
    # happens to run its timers. Every magnitude response, read at third-octave steps from
    # 20 Hz to 20 kHz on both channels, must lie within 0.5 dB of every other one.
    unit_sample_wav "$work/unit.wav"
    frequencies=()
    for ((k = 0; k <= 30; k++)); do
        frequencies+=(--response "$(awk -v k=$k 'BEGIN { printf "%.3f", 20 * 2 ^ (k / 3) }')")
    done
    runs=20
    settings_plain=(--set-text "Main Out=-6" --set-text "Trim Out=3.5" --set-text "Polarity=1")
    settings_coloured=(--set-text "Hammer SW=1" --set-text "OS=1" --set-text "LMB Freq=200"
                       --set-text "LMB Gain=+9" --set-text "Main Out=-6")
    for setting in plain coloured; do
        declare -n chosen="settings_$setting"
        : >"$work/responses"
        for ((run = 1; run <= runs; run++)); do
            export HOME="$work/home-$setting-$run"
            mkdir -p "$HOME"
            run_host "$work/out" --input "$work/unit.wav" --sample-rate 48000 --block-size 512 "${chosen[@]}" "${frequencies[@]}"
            grep '^response ' "$work/out" | while IFS= read -r line; do
                echo "$run $(field "$line" hz) $(field "$line" channel) $(field "$line" gain_db)"
            done >>"$work/responses"
        done
        [[ $(wc -l <"$work/responses") == $((runs * 31 * 2)) ]] || fail "$setting: expected $((runs * 31 * 2)) response lines"
        # Spread (largest minus smallest gain over the runs) per frequency and channel.
        summary=$(awk '{ key = $2 " " $3; if (!(key in lo) || $4 < lo[key]) lo[key] = $4; if (!(key in hi) || $4 > hi[key]) hi[key] = $4 }
                       END { worst = -1; for (k in lo) { s = hi[k] - lo[k]; if (s > worst) { worst = s; at = k } }
                             split(at, a, " "); printf "%.4f %s %s %.3f %.3f\n", worst, a[1], a[2], lo[at], hi[at] }' "$work/responses")
        read -r spread at_hz at_channel low high <<<"$summary"
        echo "$setting: $runs runs, largest spread $spread dB at $at_hz Hz (channel $at_channel: $low to $high dB)"
        awk -v s="$spread" 'BEGIN { exit !(s <= 0.5) }' \
            || fail "$setting: the responses of $runs runs spread by $spread dB at $at_hz Hz (channel $at_channel: $low to $high dB)"
    done
    ;;

balance)
    # The same noise on both channels through a boosted band: each channel draws its own
    # component tolerances, which leave the difference of the two about 50 dB below the
    # signal. It must be so from the first block on, in a fresh instance and after the
    # host has prepared it again at another rate, not only once the settings have settled.
    run_host "$work/mono" --set "Bypass=1" --signal noise --channels 1 --duration 0.3 --sample-rate 48000 \
        --output "$work/mono.wav"
    band=(--set-text "LB Gain=+9" --set-text "LB Step SW=0" --set-text "LB Freq=100")
    for first in none 44100; do
        replay=()
        [[ $first == none ]] || replay=(--play-first-at "$first")
        run_host "$work/out" "${band[@]}" "${replay[@]}" --input "$work/mono.wav" --channels 2 --block-size 512 \
            --output "$work/stereo.wav"
        check_clean_output "$work/out" "stereo noise (played first at $first Hz)"
        # The samples start 8 bytes after the "data" chunk's name; 20 windows of 480 frames
        # (10 ms) of two floats each.
        offsets=$(grep -abo data "$work/stereo.wav")
        data=${offsets%%:*}
        summary=$(od -An -v -t f4 -w8 -j $((data + 8)) -N $((20 * 480 * 8)) "$work/stereo.wav" | awk -v frames=480 -v windows=20 '
            { w = int((NR - 1) / frames); left[w] += $1 * $1; diff[w] += ($1 - $2) ^ 2 }
            END { worst = -400; for (w = 0; w < windows; w++) { db = 10 * log(diff[w] / left[w]) / log(10); if (db > worst) { worst = db; at = w } }
                  printf "%.1f %d\n", worst, at * 10 }')
        read -r worst at_ms <<<"$summary"
        echo "played first at $first Hz: left minus right at least ${worst#-} dB below the left signal in every window (least at $at_ms ms)"
        awk -v d="$worst" 'BEGIN { exit !(d <= -30) }' \
            || fail "played first at $first Hz: in the 10 ms from $at_ms ms left minus right is only ${worst#-} dB below the left signal"
    done
    ;;

*)
    echo "unknown case: $case_name" >&2
    exit 2
    ;;
esac

end_session "$case_name"
