#pragma once

#include "ArtworkCatalogue.h"

// Where the editor's looks find their pictures: a button style, a slider style (and its
// picture variant) or a panel picture gives the embedded PNG data, its size in bytes and
// the number of states or frames stacked in it. Styles without a picture give an empty
// resource, which the looks treat as "draw nothing".
namespace artwork
{
    struct Resource
    {
        const void* data = nullptr;
        int size = 0;
        int count = 0;
        int width = 0, height = 0; // the picture's pixel size, as rendered

        bool isValid() const noexcept { return data != nullptr && size > 0; }
    };

    Resource button (int style);

    // The picture drawn over a button in a special mode (style 26: the "HPF Pos" toggle
    // while the Hammer stage is out).
    Resource buttonOverlay (int style);

    // variant 0 selects the first picture of a two-picture style (the section switched
    // off), any other value the second; single-picture styles ignore it.
    Resource slider (int style, int variant = 1);

    Resource panel (Panel which);

    // The embedded TrueType face the editor installs as its default sans-serif face.
    Resource typeface();
}
