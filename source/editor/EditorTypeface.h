#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor draws all of its text with one embedded TrueType face.
//
// JUCE 7 resolves every font through the toolkit's default look-and-feel alone (whatever
// look-and-feel handed the font out), and its stock resolver has three gaps: a font whose
// typeface name is empty gets the default face only in plain style (bold or italic fall
// back to a system face); a font naming the face's own family is looked up among the
// system fonts; and each new typeface pointer given to a look-and-feel clears the whole
// typeface cache, so that fonts already resolved keep the face they had. So the face is
// made once per process, and the default look-and-feel is replaced by one that maps every
// such font, in any style, to it.
namespace EditorTypeface
{
    // The embedded face, created on first use and shared by every editor in the process.
    juce::Typeface::Ptr get();

    // The embedded face for a font that names the default sans-serif face, no face at all
    // or the embedded face's family, in any style; nullptr for a font naming another face.
    juce::Typeface::Ptr faceFor (const juce::Font& font);

    // Makes the toolkit's default look-and-feel the one that resolves through faceFor, so
    // that every font the editor makes reaches the embedded face. Cheap when already done.
    void installAsDefault();

    // installAsDefault, and the embedded face becomes lookAndFeel's default sans-serif
    // typeface too (a no-op for a look-and-feel that already has it).
    void install (juce::LookAndFeel& lookAndFeel);
}
