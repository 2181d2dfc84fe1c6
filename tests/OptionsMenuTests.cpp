#include "MenuTestHelpers.h"
#include "PresetFileTestHelpers.h"

#include "editor/PopupMenuLookAndFeel.h"
#include "editor/VersionWindowGui.h"
#include "presets/PresetFiles.h"

#include <optional>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <cstdlib>
 #include <sys/stat.h>
 #include <sys/wait.h>
#endif

using namespace testing_helpers;

namespace
{
    // A preset file holding these "EXTRA" entries (id, value) after its name.
    juce::MemoryBlock presetWith (const juce::String& name, std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        juce::String xml ("<K731><PARAM id=\"tl_k731_mix_sldr\" value=\"0\"/><EXTRA id=\"tl_k731_presetname\" value=\"" + name + "\"/>");
        for (const auto& [key, value] : entries)
            xml << "<EXTRA id=\"" << key << "\" value=\"" << value << "\"/>";
        return blockOf (xml + "</K731>");
    }

    struct MenuEntry
    {
        juce::String path;   // "Manuals/EN/Dark"
        int id;              // 0 for a sub-menu
    };

    std::vector<MenuEntry> flatten (const juce::PopupMenu& menu, const juce::String& prefix = {})
    {
        std::vector<MenuEntry> entries;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            EXPECT_TRUE (item.isEnabled) << item.text;
            EXPECT_FALSE (item.isTicked) << item.text;
            EXPECT_FALSE (item.isSeparator);

            const auto path = prefix + item.text;
            entries.push_back ({ path, item.itemID });
            if (item.subMenu != nullptr)
                for (auto& sub : flatten (*item.subMenu, path + "/"))
                    entries.push_back (sub);
        }
        return entries;
    }

    juce::String flattenedText (const juce::PopupMenu& menu)
    {
        juce::StringArray lines;
        for (const auto& entry : flatten (menu))
            lines.add (entry.path + "=" + juce::String (entry.id));
        return lines.joinIntoString (", ");
    }
}

class OptionsMenuTest : public MenuFixture
{
protected:
    juce::File guideFile (int index)
    {
        return juce::File (editor->userGuidePaths[(size_t) index]);
    }
};

//==============================================================================
TEST_F (OptionsMenuTest, MenuHoldsEveryItemWithTheStoredPreferences)
{
    struct Case
    {
        const char* what;
        std::optional<const char*> labels, tooltip; // in the Default preset
        const char* labelsText;
        const char* tooltipText;
    };
    const Case cases[] {
        { "both off",        "1", "1", "Labels are OFF", "Tooltip is OFF" },
        { "both on",         "2", "2", "Labels are ON",  "Tooltip is ON" },
        { "entries missing", {},  {},  "Labels are ON",  "Tooltip is ON" },
        { "empty values",    "",  "",  "Labels are ON",  "Tooltip is ON" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TearDown();
        SetUp();

        juce::String xml ("<K731><EXTRA id=\"tl_k731_presetname\" value=\"Default\"/>");
        if (c.labels)
            xml << "<EXTRA id=\"tl_k731_glbl_btn\" value=\"" << *c.labels << "\"/>";
        if (c.tooltip)
            xml << "<EXTRA id=\"tl_k731_tooltip_b\" value=\"" << *c.tooltip << "\"/>";
        writeFile (defaultPreset, blockOf (xml + "</K731>"));

        auto& window = openEditor();
        const auto expected = juce::String ("About=1, Manuals=0, Manuals/Quick Guides=9, Manuals/EN=0, Manuals/EN/Dark=6, Manuals/EN/Print=3, ")
                            + "Manuals/DE=0, Manuals/DE/Dark=7, Manuals/DE/Print=4, Manuals/JA=0, Manuals/JA/Dark=8, Manuals/JA/Print=5, "
                            + c.labelsText + "=11, " + c.tooltipText + "=12, Set Default Size=10";
        EXPECT_EQ (flattenedText (window.buildOptionsMenu()), expected);
    }
}

//==============================================================================
TEST_F (OptionsMenuTest, LabelsSwitchWritesEveryPresetAndTheState)
{
    struct Case
    {
        std::optional<const char*> stored;
        const char* written;
    };
    const Case cases[] { { "1", "2" }, { "2", "1" }, { {}, "1" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored ? *c.stored : "missing");
        TearDown();
        SetUp();

        if (c.stored)
            writeFile (defaultPreset, presetWith ("Default", { { "tl_k731_glbl_btn", *c.stored } }));
        else
            writeFile (defaultPreset, presetWith ("Default", {}));

        const auto userPreset = presets.getChildFile ("Mixing").getChildFile ("Vocals.K731Preset");
        writeFile (userPreset, presetWith ("Mixing/Vocals", { { "tl_k731_glbl_btn", "2" } }));
        // A preset without any "EXTRA" entry (a foreign or very old file) is left as it is.
        const auto bare = presets.getChildFile ("Bare.K731Preset");
        writeFile (bare, blockOf (R"(<K731><PARAM id="tl_k731_mix_sldr" value="0"/></K731>)"));
        const auto bareBefore = bare.loadFileAsString();

        auto& window = openEditor();
        processor->extraChangePending = false;
        window.handleOptionsMenuResult (PluginEditor::labelsItem);
        waitForPresetWrites();

        EXPECT_EQ (entryValue (defaultPreset, ids::globalLabels), c.written);
        EXPECT_EQ (entryValue (userPreset, ids::globalLabels), c.written);
        EXPECT_EQ (bare.loadFileAsString(), bareBefore);
        EXPECT_EQ (extra (ids::globalLabels), c.written);
        EXPECT_TRUE (processor->extraChangePending.load());

        // The panel's labels follow at once, not only at its next poll.
        for (auto* look : window.gui.valueLabelLooks())
            EXPECT_EQ (look->isTextBoxShown(), juce::String (c.written) == "2");
    }
}

TEST_F (OptionsMenuTest, TooltipSwitchHidesTheHelpBarAndWritesTheDefaultPresetOnly)
{
    writeFile (defaultPreset, presetWith ("Default", { { "tl_k731_tooltip_b", "2" } }));
    const auto userPreset = presets.getChildFile ("Vocals.K731Preset");
    writeFile (userPreset, presetWith ("Vocals", { { "tl_k731_tooltip_b", "2" } }));

    auto& window = openEditor();
    ASSERT_EQ (tooltipEnabled.load(), 1.0f);
    const auto withBar = render (window);

    window.handleOptionsMenuResult (PluginEditor::tooltipItem);
    EXPECT_EQ (tooltipEnabled.load(), 0.0f);
    EXPECT_EQ (entryValue (defaultPreset, ids::tooltip), "1");
    EXPECT_EQ (extra (ids::tooltip), "1");
    EXPECT_EQ (entryValue (userPreset, ids::tooltip), "2");

    // The bar's black box is gone from the window.
    const auto withoutBar = render (window);
    const auto bar = window.helpArea.reduced (4.0f).toNearestInt();
    ASSERT_FALSE (bar.isEmpty());
    int black = 0, changed = 0;
    for (int y = bar.getY(); y < bar.getBottom(); ++y)
        for (int x = bar.getX(); x < bar.getRight(); ++x)
        {
            black += withBar.getPixelAt (x, y).getARGB() == 0xFF000000u ? 1 : 0;
            changed += withBar.getPixelAt (x, y) != withoutBar.getPixelAt (x, y) ? 1 : 0;
        }
    EXPECT_GT (black, bar.getWidth() * bar.getHeight() / 2);
    EXPECT_GT (changed, bar.getWidth() * bar.getHeight() / 2);
}

// Without a Default preset only the instance's own state can remember the switch: it must
// still turn off and on again.
TEST_F (OptionsMenuTest, PreferencesSwitchOffAndOnAgainWithoutADefaultPreset)
{
    defaultPreset.deleteFile();
    auto& window = openEditor();

    const auto menuText = [&] (int id)
    {
        for (const auto& entry : flatten (window.buildOptionsMenu()))
            if (entry.id == id)
                return entry.path;
        return juce::String();
    };

    for (const auto* expected : { "1", "2", "1" })
    {
        SCOPED_TRACE (expected);
        window.handleOptionsMenuResult (PluginEditor::labelsItem);
        window.handleOptionsMenuResult (PluginEditor::tooltipItem);
        EXPECT_EQ (extra (ids::globalLabels), expected);
        EXPECT_EQ (extra (ids::tooltip), expected);

        const auto on = juce::String (expected) == "2";
        EXPECT_EQ (tooltipEnabled.load(), on ? 1.0f : 0.0f);
        EXPECT_EQ (menuText (PluginEditor::labelsItem), on ? "Labels are ON" : "Labels are OFF");
        EXPECT_EQ (menuText (PluginEditor::tooltipItem), on ? "Tooltip is ON" : "Tooltip is OFF");
    }

    EXPECT_FALSE (defaultPreset.exists());
}

//==============================================================================
TEST_F (OptionsMenuTest, SetDefaultSizeStoresTheWindowSizeInTheDefaultPreset)
{
    static const char garbageText[] = "VC2!\x7f\x7f\x7f\x7f not a state block";
    const juce::MemoryBlock garbage (garbageText, sizeof (garbageText) - 1);

    struct Case
    {
        const char* what;
        std::optional<juce::MemoryBlock> defaultContent;
        const char* width;   // in the file afterwards, as a number; nullptr: the file is unchanged
        const char* height;
        bool nestedDefault = false; // a user's own "Default" preset in a sub-folder as well
    };
    const Case cases[] {
        { "height stored, no width", presetWith ("Default", { { "tl_k731_wheight", "689" } }), "558", "1033" },
        { "both stored",             presetWith ("Default", { { "tl_k731_wwidth", "1092" }, { "tl_k731_wheight", "689" } }), "558", "1033" },
        { "a Default in a sub-folder", presetWith ("Default", { { "tl_k731_wheight", "689" } }), "558", "1033", true },
        { "unparseable file",        garbage,            nullptr, nullptr },
        { "empty file",              juce::MemoryBlock(), nullptr, nullptr },
        { "no Default preset",       {},                 nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TearDown();
        SetUp();

        setExtra (ids::plotterOpen, 1);
        auto& window = openEditor();
        window.setSize (558, 1033);

        defaultPreset.deleteFile();
        if (c.defaultContent && c.defaultContent->isEmpty())
            ASSERT_TRUE (defaultPreset.create());
        else if (c.defaultContent)
            writeFile (defaultPreset, *c.defaultContent);
        const auto before = defaultPreset.exists() ? defaultPreset.loadFileAsString() : juce::String ("<no file>");

        const auto nested = presets.getChildFile ("Mixes").getChildFile ("Default.K731Preset");
        juce::MemoryBlock nestedBefore;
        if (c.nestedDefault)
        {
            nested.getParentDirectory().createDirectory();
            writeFile (nested, presetWith ("Mixes\\Default", { { "tl_k731_wwidth", "744" }, { "tl_k731_wheight", "1378" } }));
            ASSERT_TRUE (nested.loadFileAsData (nestedBefore));
        }

        processor->extraChangePending = false;
        window.handleOptionsMenuResult (PluginEditor::defaultSizeItem);

        if (c.nestedDefault)
        {
            juce::MemoryBlock nestedAfter;
            ASSERT_TRUE (nested.loadFileAsData (nestedAfter));
            EXPECT_EQ (nestedAfter, nestedBefore) << "a sub-folder's own Default preset is not the Default preset";
        }

        if (c.width != nullptr)
        {
            EXPECT_DOUBLE_EQ (entryValue (defaultPreset, ids::windowWidth).getDoubleValue(), juce::String (c.width).getDoubleValue());
            EXPECT_DOUBLE_EQ (entryValue (defaultPreset, ids::windowHeight).getDoubleValue(), juce::String (c.height).getDoubleValue());
        }
        else
        {
            EXPECT_EQ (defaultPreset.exists() ? defaultPreset.loadFileAsString() : juce::String ("<no file>"), before);
        }

        // The instance itself takes the size whatever the file.
        EXPECT_EQ (extra (ids::windowWidth), "558");
        EXPECT_EQ (extra (ids::windowHeight), "1033");
        EXPECT_TRUE (processor->extraChangePending.load());
    }

    // A new instance opens at that size.
    TearDown();
    SetUp();
    writeFile (defaultPreset, presetWith ("Default", { { "tl_k860_plotter_btn", "1" }, { "tl_k731_wheight", "689" } }));
    setExtra (ids::plotterOpen, 1);
    openEditor().setSize (558, 1033);
    editor->handleOptionsMenuResult (PluginEditor::defaultSizeItem);
    editor.reset();
    processor = std::make_unique<PluginProcessor>();
    auto& next = openEditor();
    EXPECT_EQ (next.getWidth(), 558);
    EXPECT_EQ (next.getHeight(), 1033);
}

//==============================================================================
TEST_F (OptionsMenuTest, EveryGuideItemOpensItsOwnInstalledGuideAsOneArgument)
{
    auto& window = openEditor();

    const std::pair<int, const char*> items[] {
        { PluginEditor::guideEnglishDarkItem, "EN_D.pdf" },  { PluginEditor::guideGermanDarkItem, "DE_D.pdf" },
        { PluginEditor::guideJapaneseDarkItem, "JA_D.pdf" }, { PluginEditor::guideEnglishPrintItem, "EN.pdf" },
        { PluginEditor::guideGermanPrintItem, "DE.pdf" },    { PluginEditor::guideJapanesePrintItem, "JA.pdf" },
    };

    for (const auto& [item, ending] : items)
    {
        SCOPED_TRACE (ending);
        launches.clear();

        const auto guide = documents.getChildFile ("Tarvik Labs/K731 Corvel/User Guides/K731 Corvel User Guide-" + juce::String (ending));
        guide.getParentDirectory().createDirectory();
        ASSERT_TRUE (guide.replaceWithText ("%PDF-1.4"));

        window.handleOptionsMenuResult (item);

        ASSERT_EQ (launches.size(), 1u);
        EXPECT_EQ (launches[0], userGuides::openerCommand (guide.getFullPathName()));
        EXPECT_EQ (launches[0].size(), 2) << "the path is one argument, spaces and all";
        EXPECT_EQ (launches[0][1], guide.getFullPathName());
    }

    EXPECT_TRUE (shownNotices().empty());
    EXPECT_TRUE (dialogs.empty());
}

TEST_F (OptionsMenuTest, GuideThatIsNotThereShowsTheWarningAndStartsNothing)
{
    struct Case
    {
        const char* what;
        std::function<void (const juce::File& guide)> prepare;
        bool documentsKnown;
    };
    const Case cases[] {
        { "nothing installed",     [] (const juce::File&) {}, true },
        { "a folder in its place", [] (const juce::File& guide) { guide.createDirectory(); }, true },
       #if ! JUCE_WINDOWS
        { "a pipe in its place",   [] (const juce::File& guide)
                                   { guide.getParentDirectory().createDirectory(); mkfifo (guide.getFullPathName().toRawUTF8(), 0600); }, true },
       #endif
        { "no documents folder",   [] (const juce::File&) {}, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TearDown();
        SetUp();

        const auto guide = documents.getChildFile ("Tarvik Labs/K731 Corvel/User Guides/K731 Corvel User Guide-DE.pdf");
        c.prepare (guide);
        if (! c.documentsKnown)
            setSharedDocumentsFolderForTesting (juce::File());

        auto& window = openEditor();
        EXPECT_EQ (window.userGuidePaths[4].isEmpty(), ! c.documentsKnown);

        window.handleOptionsMenuResult (PluginEditor::guideGermanPrintItem);

        // A dialog window of its own, not an alert box: no icon, no button.
        EXPECT_TRUE (shownNotices().empty());
        ASSERT_EQ (dialogs.size(), 1u);
        const auto& d = dialogs[0];
        EXPECT_EQ (d.title, "WARNING");
        EXPECT_EQ (d.background, juce::Colour (0xFF555555));
        EXPECT_TRUE (d.nativeTitleBar && d.resizable && d.closedByEscape && d.centredOnScreen);
        EXPECT_EQ (d.text, "File does not exist!");
        EXPECT_EQ (d.textColour, juce::Colour (0xFFF5F5F5));
        EXPECT_EQ (d.justification, juce::Justification (juce::Justification::centred));
        EXPECT_EQ (d.contentBounds.getWidth(), 300);
        EXPECT_EQ (d.contentBounds.getHeight(), 200);
        EXPECT_TRUE (launches.empty());
    }
}

TEST_F (OptionsMenuTest, GuidePathsLieBelowTheSharedDocumentsFolder)
{
    const auto paths = userGuides::buildPaths (juce::File ("/srv/shared"));
    const char* endings[] { "EN_D.pdf", "DE_D.pdf", "JA_D.pdf", "EN.pdf", "DE.pdf", "JA.pdf" };

    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ (paths[i], "/srv/shared/Tarvik Labs/K731 Corvel/User Guides/K731 Corvel User Guide-" + juce::String (endings[i]));

    for (const auto& path : userGuides::buildPaths (juce::File()))
        EXPECT_TRUE (path.isEmpty());
}

// Only a regular ".pdf" file is handed on, whatever else the path names.
TEST_F (OptionsMenuTest, OnlyARegularPdfFileIsHandedToTheOpener)
{
    const auto folder = documents.getChildFile ("files");
    folder.createDirectory();

    const auto pdf = folder.getChildFile ("guide.PDF");
    const auto text = folder.getChildFile ("guide.txt");
    const auto noExtension = folder.getChildFile ("guide");
    for (const auto& file : { pdf, text, noExtension })
        file.replaceWithText ("%PDF-1.4");

    EXPECT_EQ (userGuides::openGuide (pdf.getFullPathName()), userGuides::OpenResult::opened);
    EXPECT_EQ (userGuides::openGuide (text.getFullPathName()), userGuides::OpenResult::missing);
    EXPECT_EQ (userGuides::openGuide (noExtension.getFullPathName()), userGuides::OpenResult::missing);
    EXPECT_EQ (userGuides::openGuide ({}), userGuides::OpenResult::missing);
    EXPECT_EQ (userGuides::openGuide ("guide.PDF"), userGuides::OpenResult::missing) << "a relative path means nothing here";

    ASSERT_EQ (launches.size(), 1u);
    EXPECT_EQ (launches[0][1], pdf.getFullPathName());
}

#if JUCE_LINUX
// The platform's own launcher, with a stand-in "xdg-open" first on PATH that records the
// arguments it was given. The guide is an executable script: nothing may run it, and the
// host must be left without a child process.
TEST_F (OptionsMenuTest, ExecutableGuideGoesToTheDesktopOpenerAndIsNeverRun)
{
    userGuides::setLauncher ({});

    const auto bin = documents.getChildFile ("bin");
    bin.createDirectory();
    const auto record = documents.getChildFile ("opener-arguments.txt");
    const auto opener = bin.getChildFile ("xdg-open");
    ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.getFullPathName()
                                         + ".part\"\nmv \"" + record.getFullPathName() + ".part\" \"" + record.getFullPathName() + "\"\n",
                                         false, false, "\n"));
    ASSERT_TRUE (opener.setExecutePermission (true));

    const auto marker = documents.getChildFile ("guide-was-run");
    auto& window = openEditor();
    const juce::File guide (window.userGuidePaths[0]);
    guide.getParentDirectory().createDirectory();
    ASSERT_TRUE (guide.replaceWithText ("#!/bin/sh\ntouch \"" + marker.getFullPathName() + "\"\n", false, false, "\n"));
    ASSERT_TRUE (guide.setExecutePermission (true));

    const auto previousPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    setenv ("PATH", (bin.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
    window.handleOptionsMenuResult (PluginEditor::guideEnglishDarkItem);
    setenv ("PATH", previousPath.toRawUTF8(), 1);

    // The launcher has reaped its own child before returning; the opener is not ours.
    errno = 0;
    EXPECT_EQ (waitpid (-1, nullptr, WNOHANG), -1);
    EXPECT_EQ (errno, ECHILD);

    ASSERT_TRUE (pumpUntil ([&] { return record.existsAsFile(); }, 5000));
    EXPECT_EQ (juce::StringArray::fromLines (record.loadFileAsString().trimEnd()), juce::StringArray (guide.getFullPathName()));
    juce::Thread::sleep (200);
    EXPECT_FALSE (marker.exists());
    EXPECT_TRUE (shownNotices().empty());
    EXPECT_TRUE (dialogs.empty());
}
#endif

//==============================================================================
TEST_F (OptionsMenuTest, ResultArrivingAfterTheEditorClosedTouchesNothing)
{
    writeFile (defaultPreset, presetWith ("Default", { { "tl_k731_glbl_btn", "2" }, { "tl_k731_tooltip_b", "2" } }));
    const auto handler = openEditor().optionsMenuResultHandler();
    editor.reset();
    const auto before = defaultPreset.loadFileAsString();

    for (int item = 0; item <= 12; ++item)
        handler (item);

    EXPECT_EQ (defaultPreset.loadFileAsString(), before);
    EXPECT_TRUE (shownNotices().empty());
    EXPECT_TRUE (dialogs.empty());
    EXPECT_TRUE (launches.empty());
}

TEST_F (OptionsMenuTest, QuickGuidesOpenNothingWithoutTheMakersAddress)
{
    ASSERT_TRUE (userGuides::makerWebAddress().isEmpty()) << "this build sets CORVEL_MAKER_WEB_ADDRESS";

    openEditor().handleOptionsMenuResult (PluginEditor::quickGuidesItem);
    EXPECT_TRUE (launches.empty());
    EXPECT_TRUE (shownNotices().empty());

    EXPECT_EQ (userGuides::quickGuideAddress ({}), "");
    EXPECT_EQ (userGuides::quickGuideAddress ("https://www.example.com"), "https://www.example.com/K731_Corvel_Quick_Guide/");
    EXPECT_EQ (userGuides::quickGuideAddress ("https://www.example.com/"), "https://www.example.com/K731_Corvel_Quick_Guide/");

    EXPECT_TRUE (userGuides::openWebPage ("https://www.example.com/K731_Corvel_Quick_Guide/"));
    ASSERT_EQ (launches.size(), 1u);
    EXPECT_EQ (launches[0], userGuides::openerCommand ("https://www.example.com/K731_Corvel_Quick_Guide/"));
}

//==============================================================================
TEST_F (OptionsMenuTest, AboutShowsTheVersionWindowOverABlurredCopyOfTheEditor)
{
    setExtra (ids::plotterOpen, 1);
    auto& window = openEditor();
    processor->wrapperTypeName = {};

    window.handleOptionsMenuResult (PluginEditor::aboutItem);

    EXPECT_EQ (window.versionWindow.showRequest, 1);
    EXPECT_FALSE (processor->wrapperTypeName.isEmpty()) << "refreshed for the window to print";
    ASSERT_TRUE (window.dimImage.isValid());
    EXPECT_EQ (window.dimImage.getBounds(), window.getLocalBounds());

    // Blurred: no hard edge is left between neighbouring pixels of the panel's picture.
    const auto sharp = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    const auto largestStep = [] (const juce::Image& image)
    {
        int largest = 0;
        for (int y = 0; y < image.getHeight(); y += 7)
            for (int x = 1; x < image.getWidth(); ++x)
                largest = juce::jmax (largest, std::abs ((int) (image.getPixelAt (x, y).getBrightness() * 255.0f)
                                                         - (int) (image.getPixelAt (x - 1, y).getBrightness() * 255.0f)));
        return largest;
    };
    EXPECT_LT (largestStep (window.dimImage), largestStep (sharp));

    ASSERT_TRUE (pumpUntil ([&] { return window.versionWindow.isVisible(); }, 2000));
    EXPECT_FALSE (window.gui.isVisible());
    EXPECT_FALSE (window.optionsButton.isVisible());
}

TEST_F (OptionsMenuTest, VersionWindowPrintsTheProductItsVersionBuildAndFormat)
{
    auto& window = openEditor();
    processor->updateWrapperTypeName();
    auto& about = window.versionWindow;

    const auto lines = about.getInfoLines();
    ASSERT_EQ (lines.size(), 5);
    EXPECT_EQ (lines[0], "K731 Corvel");
    EXPECT_EQ (lines[1], "Version 2.0.4");
    EXPECT_EQ (lines[2], "Built " + about.buildDate);
    EXPECT_TRUE (lines[3].startsWith (processor->wrapperTypeName + " plug-in")) << lines[3];
    EXPECT_TRUE (lines[4].endsWith (about.buildYear + " Tarvik Labs")) << lines[4];

    // "May 14 2026": month, day, year, one space apart.
    EXPECT_FALSE (about.buildDate.contains ("  ")) << about.buildDate;
    const auto parts = juce::StringArray::fromTokens (about.buildDate, " ", {});
    ASSERT_EQ (parts.size(), 3) << about.buildDate;
    EXPECT_EQ (parts[0].length(), 3);
    EXPECT_TRUE (parts[1].getIntValue() >= 1 && parts[1].getIntValue() <= 31);
    EXPECT_EQ (about.buildYear, parts[2]);
    EXPECT_EQ (about.buildYear.length(), 4);
}

TEST_F (OptionsMenuTest, VersionWindowLinkFollowsTheMakersAddress)
{
    auto& about = openEditor().versionWindow;

    EXPECT_FALSE (about.link.isVisible()) << "this build has no address";

    about.setWebAddress ("https://www.example.com/");
    EXPECT_TRUE (about.link.isVisible());
    EXPECT_EQ (about.link.getButtonText(), "www.example.com");
    EXPECT_EQ (about.link.getTooltip(), "https://www.example.com/");

    about.link.triggerClick();
    pumpMessages (50);
    ASSERT_EQ (launches.size(), 1u);
    EXPECT_EQ (launches[0], userGuides::openerCommand ("https://www.example.com/"));

    about.setWebAddress ({});
    EXPECT_FALSE (about.link.isVisible());
    about.link.triggerClick();
    pumpMessages (50);
    EXPECT_EQ (launches.size(), 1u);
}

TEST_F (OptionsMenuTest, VersionWindowPutsTheLogoAboveOrBesideTheTextAsTheEditorIsShaped)
{
    struct Case
    {
        int plotter;
        juce::Point<int> editorSize;
        juce::Rectangle<int> window;
        juce::Rectangle<float> logo;
        juce::Rectangle<int> text;
    };
    // 372 x 689: the window is the editor's middle half, logo on top (its width, 0.3 of the
    // window's, is more than 0.3 of its height: centred at 0.15 h it would stick out at the
    // top, so it keeps a margin of 0.03 h below the edge), text in the lower 80 %.
    // 1092 x 689: the middle quarter, logo in the left half, text in the right half.
    const Case cases[] {
        { 1, { 372, 689 },   { 0, 172, 372, 344 }, { 130.2f, 0.03f * 344, 111.6f, 111.6f }, { 0, 344 - 275, 372, 275 } },
        { 1, { 744, 1378 },  { 0, 344, 744, 689 }, { 260.4f, 0.03f * 689, 223.2f, 223.2f }, { 0, 689 - 551, 744, 551 } },
        { 2, { 1092, 689 },  { 273, 172, 546, 344 }, { 136.5f - 81.9f, 172.0f - 81.9f, 163.8f, 163.8f }, { 273, 0, 273, 344 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.editorSize.toString());
        TearDown();
        SetUp();
        setExtra (ids::plotterOpen, c.plotter);
        auto& window = openEditor();
        window.setSize (c.editorSize.x, c.editorSize.y);
        auto& about = window.versionWindow;
        const auto h = c.window.getHeight();

        EXPECT_EQ (about.getBounds(), c.window);
        EXPECT_NEAR (about.getLogoArea().getX(), c.logo.getX(), 0.01);
        EXPECT_NEAR (about.getLogoArea().getY(), c.logo.getY(), 0.01);
        EXPECT_NEAR (about.getLogoArea().getWidth(), c.logo.getWidth(), 0.01);
        EXPECT_TRUE (about.getLocalBounds().toFloat().contains (about.getLogoArea())) << "the logo is drawn whole";
        EXPECT_EQ (about.getTextArea(), c.text);
        // The link's row at the foot: (0.9 w, 0.06 h) around (0.5 w, 0.95 h).
        EXPECT_EQ (about.link.getBounds(), juce::Rectangle<int> (c.window.getWidth() / 2 - (int) (0.9 * c.window.getWidth()) / 2,
                                                                 (int) (0.95 * h) - (int) (0.06 * h) / 2, (int) (0.9 * c.window.getWidth()),
                                                                 (int) (0.06 * h)));
    }
}

//==============================================================================
TEST (PopupMenuLookAndFeelTest, ItemsAreSizedForTheMenuFont)
{
    PopupMenuLookAndFeel look;
    EXPECT_EQ (look.fontHeight, 18.0f);

    int width = 0, height = 0;
    look.getIdealPopupMenuItemSize ({}, true, 30, width, height);
    EXPECT_EQ (width, 50);
    EXPECT_EQ (height, 8);

    const auto textWidth = [] (const juce::String& text, std::optional<juce::Font> font)
    {
        juce::AttributedString measured (text);
        if (font)
            measured.setFont (*font);
        juce::TextLayout layout;
        layout.createLayout (measured, 1.0e6f);
        return layout.getWidth();
    };

    // 13.78 and 20.66: the menu of a window 689 and 1033 high.
    struct Case
    {
        float fontHeight;
        int standardHeight, expectedHeight;
    };
    const Case cases[] { { 13.78f, 0, 19 }, { 13.78f, 25, 25 }, { 20.66f, 0, 28 }, { 30.0f, 25, 41 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fontHeight);
        look.fontHeight = c.fontHeight;
        EXPECT_EQ (look.getPopupMenuFont().getHeight(), c.fontHeight);
        EXPECT_EQ (look.getPopupMenuFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

        look.getIdealPopupMenuItemSize ("Set Default Size", false, c.standardHeight, width, height);
        EXPECT_EQ (height, c.expectedHeight);

        // 1.2 x the text's width plus 40: measured in the toolkit's default font, or in the
        // menu's own where that is the larger, so that a large window's items are not cut.
        const auto measured = juce::jmax (textWidth ("Set Default Size", std::nullopt), textWidth ("Set Default Size", look.getPopupMenuFont()));
        EXPECT_EQ (width, (int) std::ceil (1.2f * measured + 40.0f));
        if (c.fontHeight < 15.0f)
            EXPECT_EQ (width, (int) std::ceil (1.2f * textWidth ("Set Default Size", std::nullopt) + 40.0f));
        else
            EXPECT_GE (width, textWidth ("Set Default Size", look.getPopupMenuFont()) + 40.0f);
    }
}
