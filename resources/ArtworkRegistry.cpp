/*
 * Finds a picture by kind, style and variant with a linear search of the catalogue, then fetches
 * its embedded bytes under the name that the binary-data compiler derives from the file name. A
 * miss at either stage gives a resource whose isValid() is false.
 */
#include "ArtworkRegistry.h"

#include "BinaryData.h"

#include <string>

namespace artwork
{
    namespace
    {
        // The binary-data compiler names each resource after its file, with every
        // character that is not a letter or digit replaced by an underscore.
        std::string resourceName (const char* file)
        {
            std::string name (file);
            for (auto& c : name)
                if (! ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                    c = '_';
            return name;
        }

        Resource fromEntry (const CatalogueEntry& entry)
        {
            Resource r;
            int size = 0;
            r.data = BinaryData::getNamedResource (resourceName (entry.file).c_str(), size);
            // The geometry below is filled in even when the lookup fails, so isValid() is the test
            // for a missing picture, not count or width.
            r.size = r.data != nullptr ? size : 0;
            r.count = entry.count;
            r.width = entry.width;
            r.height = entry.height;
            return r;
        }

        Resource find (Kind kind, int style, int variant)
        {
            for (const auto& entry : catalogue)
                if (entry.kind == kind && entry.style == style && entry.variant == variant)
                    return fromEntry (entry);
            return {};
        }
    }

    Resource button (int style)        { return find (Kind::button, style, 0); }
    Resource buttonOverlay (int style) { return find (Kind::buttonOverlay, style, 0); }
    Resource panel (Panel which)       { return find (Kind::panel, (int) which, 0); }

    Resource slider (int style, int variant)
    {
        // Style 5 with variant 7 selects variant 1; style 1 with the default variant selects 0,
        // the one listed for it.
        return find (Kind::slider, style, sliderHasTwoImages (style) && variant != 0 ? 1 : 0);
    }

    Resource typeface()
    {
        Resource r;
        r.data = BinaryData::DejaVuSans_ttf;
        r.size = BinaryData::DejaVuSans_ttfSize;
        r.count = 1;
        return r;
    }
}
