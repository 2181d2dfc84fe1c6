// CorvelArtwork: draws every picture the editor embeds.
//
//   CorvelArtwork --out DIR --font FILE           writes each catalogued PNG into DIR
//   CorvelArtwork --contact-sheet FILE --font FILE writes the review picture of the panel
//       [--region X Y W H]                      only that part of it, at twice the size
//       [--half]                                the whole panel at half size (372 x 689)
//
// FILE is the TrueType face the legends are set in (the one the editor embeds), so the
// pictures do not depend on the fonts installed on the building machine.

#include "ArtworkCatalogue.h"
#include "ContactSheet.h"
#include "ControlArt.h"
#include "Painter.h"
#include "PanelArt.h"

#include <iostream>

namespace
{
    juce::String argumentAfter (const juce::StringArray& args, const juce::String& flag)
    {
        const int i = args.indexOf (flag);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : juce::String();
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (image, out) && (out.flush(), out.getStatus().wasOk());
    }

    juce::Image render (const artwork::CatalogueEntry& entry)
    {
        switch (entry.kind)
        {
            case artwork::Kind::button:        return controlArt::button (entry);
            case artwork::Kind::buttonOverlay: return controlArt::buttonOverlay (entry);
            case artwork::Kind::slider:        return controlArt::slider (entry);
            case artwork::Kind::panel:         return panelArt::render ((artwork::Panel) entry.style);
        }
        return {};
    }

    int fail (const juce::String& message)
    {
        std::cerr << "CorvelArtwork: " << message << std::endl;
        return 1;
    }
}

int main (int argc, char* argv[])
{
    // JUCE's font and typeface caches are process-wide singletons; free them on the way
    // out so that leak-checking builds of this tool finish cleanly.
    struct ReleaseSingletons
    {
        ~ReleaseSingletons()
        {
            painter::setTypeface (nullptr);
            juce::DeletedAtShutdown::deleteAll();
        }
    } releaseSingletons;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const juce::File fontFile (juce::File::getCurrentWorkingDirectory().getChildFile (argumentAfter (args, "--font")));
    juce::MemoryBlock fontData;
    if (! fontFile.existsAsFile() || ! fontFile.loadFileAsData (fontData))
        return fail ("cannot read the font given with --font");
    auto face = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());
    if (face == nullptr)
        return fail ("the font given with --font is not a usable TrueType face");
    painter::setTypeface (face);

    if (const auto sheetPath = argumentAfter (args, "--contact-sheet"); sheetPath.isNotEmpty())
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (sheetPath);
        auto sheet = contactSheet::render();
        if (const int i = args.indexOf ("--region"); i >= 0 && i + 4 < args.size())
        {
            const juce::Rectangle<int> region (args[i + 1].getIntValue(), args[i + 2].getIntValue(),
                                               args[i + 3].getIntValue(), args[i + 4].getIntValue());
            sheet = sheet.getClippedImage (region).rescaled (region.getWidth() * 2, region.getHeight() * 2,
                                                             juce::Graphics::highResamplingQuality);
        }
        if (args.contains ("--half"))
            sheet = sheet.rescaled (sheet.getWidth() / 2, sheet.getHeight() / 2, juce::Graphics::highResamplingQuality);
        if (! writePng (sheet, file))
            return fail ("cannot write " + file.getFullPathName());
        std::cout << "Contact sheet written to " << file.getFullPathName() << std::endl;
        return 0;
    }

    const auto outPath = argumentAfter (args, "--out");
    if (outPath.isEmpty())
        return fail ("usage: CorvelArtwork --out DIR --font FILE | --contact-sheet FILE --font FILE");

    const auto outDir = juce::File::getCurrentWorkingDirectory().getChildFile (outPath);
    if (! outDir.createDirectory())
        return fail ("cannot create " + outDir.getFullPathName());

    for (const auto& entry : artwork::catalogue)
    {
        const auto image = render (entry);
        if (image.getWidth() != entry.width || image.getHeight() != entry.height)
            return fail (juce::String (entry.file) + " came out at the wrong size");
        if (! writePng (image, outDir.getChildFile (entry.file)))
            return fail ("cannot write " + outDir.getChildFile (entry.file).getFullPathName());
    }
    return 0;
}
