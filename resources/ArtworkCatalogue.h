#pragma once

// Every picture the editor draws from, with the geometry its look-and-feel cuts it by.
// The artwork generator renders exactly these files and the registry finds them again
// by file name, so this list is the one place where a style meets its picture.
// Plain data without JUCE: it is compiled into the generator and the resource library.
namespace artwork
{
    enum class Kind
    {
        button,        // toggle states stacked vertically, top first
        buttonOverlay, // drawn over a button (style 26 only)
        slider,        // film strip, frame i = proportion i / (count - 1)
        panel          // whole pictures: background, band overlays, logo
    };

    enum class Panel
    {
        background,
        lbOverlay,
        lmbOverlay,
        hmbOverlay,
        hbOverlay,
        logo
    };

    struct CatalogueEntry
    {
        Kind kind;
        int style;   // button or slider style; the Panel value for panel pictures
        int variant; // slider styles with two pictures: 0 = section off, 1 = lit; otherwise 0
        const char* file;
        int width, height;
        int count;   // states or frames; 1 for whole pictures
    };

    inline constexpr CatalogueEntry catalogue[] = {
        { Kind::button,  2, 0, "btn02_bypass.png",      45,  76, 2 },
        { Kind::button,  3, 0, "btn03_polarity.png",    56, 112, 2 },
        { Kind::button,  4, 0, "btn04_os.png",          45,  76, 2 },
        { Kind::button,  5, 0, "btn05_dualmono.png",    45,  76, 2 },
        { Kind::button,  8, 0, "btn08_lpsw.png",        65,  76, 2 },
        { Kind::button,  9, 0, "btn09_hpsw.png",        65,  76, 2 },
        { Kind::button, 10, 0, "btn10_lssw.png",       160,  76, 2 },
        { Kind::button, 11, 0, "btn11_hssw.png",       160,  76, 2 },
        { Kind::button, 12, 0, "btn12_step.png",        45,  90, 2 },
        { Kind::button, 13, 0, "btn13_bandsw_high.png",120, 108, 2 },
        { Kind::button, 14, 0, "btn14_bandsw_low.png", 120, 108, 2 },
        { Kind::button, 15, 0, "btn15_hammer.png",      45,  76, 2 },
        { Kind::button, 16, 0, "btn16_ab.png",          80,  76, 2 },
        { Kind::button, 17, 0, "btn17_copy.png",        56, 152, 4 },
        { Kind::button, 18, 0, "btn18_options.png",     46,  76, 2 },
        { Kind::button, 21, 0, "btn21_previous.png",    22,  76, 2 },
        { Kind::button, 22, 0, "btn22_next.png",        22,  76, 2 },
        { Kind::button, 23, 0, "btn23_spare.png",       50,  48, 2 },
        { Kind::button, 24, 0, "btn24_meter_rms.png",   69, 106, 2 },
        { Kind::button, 25, 0, "btn25_meter_peak.png",  69, 106, 2 },
        { Kind::button, 26, 0, "btn26_hpfpos.png",      56, 168, 2 },
        { Kind::buttonOverlay, 26, 0, "btn26_hpfpos_overlay.png", 56, 84, 1 },
        { Kind::button, 27, 0, "btn27_visualiser.png",  26, 164, 2 },
        { Kind::button, 28, 0, "btn28_spare.png",       28,  50, 2 },
        { Kind::button, 29, 0, "btn29_in.png",          65,  76, 2 },
        { Kind::button, 30, 0, "btn30_out.png",         65,  76, 2 },
        { Kind::button, 31, 0, "btn31_zoom_out.png",   126,  76, 2 },
        { Kind::button, 32, 0, "btn32_zoom_in.png",    126,  76, 2 },
        { Kind::button, 34, 0, "btn34_spare.png",       40,  76, 2 },

        { Kind::slider,  1, 0, "sl01_lb_freq.png",       177, 28658, 161 },
        { Kind::slider,  2, 0, "sl02_lmb_freq.png",      155, 25116, 161 },
        { Kind::slider,  3, 0, "sl03_hmb_freq.png",      143, 22862, 161 },
        { Kind::slider,  4, 0, "sl04_hb_freq.png",       129, 20769, 161 },
        { Kind::slider,  5, 0, "sl05_lb_gain_off.png",   124, 21712,  92 },
        { Kind::slider,  5, 1, "sl05_lb_gain_on.png",    124, 21712,  92 },
        { Kind::slider,  6, 0, "sl06_lmb_gain_off.png",  119, 17548,  82 },
        { Kind::slider,  6, 1, "sl06_lmb_gain_on.png",   119, 17548,  82 },
        { Kind::slider,  7, 0, "sl07_hmb_gain_off.png",  121, 14616,  72 },
        { Kind::slider,  7, 1, "sl07_hmb_gain_on.png",   121, 14616,  72 },
        { Kind::slider,  8, 0, "sl08_hb_gain_off.png",   119, 13968,  72 },
        { Kind::slider,  8, 1, "sl08_hb_gain_on.png",    119, 13968,  72 },
        { Kind::slider,  9, 0, "sl09_voicing_mix.png",   100,  8954, 121 },
        { Kind::slider, 10, 0, "sl10_hp_freq_off.png",   124, 21712,  92 },
        { Kind::slider, 10, 1, "sl10_hp_freq_on.png",    124, 21712,  92 },
        { Kind::slider, 11, 0, "sl11_lp_freq_off.png",   119, 13968,  72 },
        { Kind::slider, 11, 1, "sl11_lp_freq_on.png",    119, 13968,  72 },
        { Kind::slider, 12, 0, "sl12_tremor_off.png",    214,  9919,  91 },
        { Kind::slider, 12, 1, "sl12_tremor_on.png",     214,  9919,  91 },
        { Kind::slider, 13, 0, "sl13_main_out.png",      100,  8954, 121 },
        { Kind::slider, 14, 0, "sl14_band_type.png",     120,   126,   3 },
        { Kind::slider, 15, 0, "sl15_ls_freq.png",       105, 13755, 131 },
        { Kind::slider, 16, 0, "sl16_ls_gain_off.png",   109,  8694,  54 },
        { Kind::slider, 16, 1, "sl16_ls_gain_on.png",    109,  8694,  54 },
        { Kind::slider, 17, 0, "sl17_hs_freq.png",       104, 13755, 131 },
        { Kind::slider, 18, 0, "sl18_hs_gain_off.png",   109,  8694,  54 },
        { Kind::slider, 18, 1, "sl18_hs_gain_on.png",    109,  8694,  54 },
        { Kind::slider, 19, 0, "sl19_trim_out.png",       70,  4760, 140 },
        { Kind::slider, 20, 0, "sl20_spare.png",          33,  1258,   1 },

        { Kind::panel, (int) Panel::background, 0, "panel_background.png", 744, 1378, 1 },
        { Kind::panel, (int) Panel::lbOverlay,  0, "panel_overlay_lb.png",  744, 1378, 1 },
        { Kind::panel, (int) Panel::lmbOverlay, 0, "panel_overlay_lmb.png", 744, 1378, 1 },
        { Kind::panel, (int) Panel::hmbOverlay, 0, "panel_overlay_hmb.png", 744, 1378, 1 },
        { Kind::panel, (int) Panel::hbOverlay,  0, "panel_overlay_hb.png",  744, 1378, 1 },
        { Kind::panel, (int) Panel::logo,       0, "logo.png",              512,  512, 1 },
    };

    inline constexpr int catalogueSize = (int) (sizeof (catalogue) / sizeof (catalogue[0]));

    // Two-picture slider styles: the first picture shows the control of a section that
    // is switched off, the second the lit control.
    inline constexpr bool sliderHasTwoImages (int style)
    {
        return (style >= 5 && style <= 8) || style == 10 || style == 11 || style == 12 || style == 16 || style == 18;
    }
}
