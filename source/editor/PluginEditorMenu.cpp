#include "PluginEditor.h"

#include "FileMissingDialog.h"
#include "UserGuides.h"
#include "ViewPreferences.h"
#include "presets/SharedDocuments.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

// The options menu and what its items do: the version window, the user guides, the
// quick-guide page and the global view preferences.

namespace
{
    // A stored preference as the menu reads it: 1 off, 2 on; a missing entry reads as on.
    bool preferenceIsOn (PluginProcessor& processor, const juce::String& key)
    {
        return (int) viewPreferences::read (processor, key) - 1 != 0;
    }
}

juce::PopupMenu PluginEditor::makeGuideLanguageMenu (int darkId, int printId)
{
    juce::PopupMenu menu;
    menu.addItem (darkId, "Dark");
    menu.addItem (printId, "Print");
    return menu;
}

juce::PopupMenu PluginEditor::buildOptionsMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);
    menu.addItem (aboutItem, "About");

    juce::PopupMenu guides;
    guides.addItem (quickGuidesItem, "Quick Guides");
    guides.addSubMenu ("EN", makeGuideLanguageMenu (guideEnglishDarkItem, guideEnglishPrintItem));
    guides.addSubMenu ("DE", makeGuideLanguageMenu (guideGermanDarkItem, guideGermanPrintItem));
    guides.addSubMenu ("JA", makeGuideLanguageMenu (guideJapaneseDarkItem, guideJapanesePrintItem));
    menu.addSubMenu ("Manuals", guides);

    menu.addItem (labelsItem, preferenceIsOn (processor, ids::globalLabels) ? "Labels are ON" : "Labels are OFF");
    menu.addItem (tooltipItem, preferenceIsOn (processor, ids::tooltip) ? "Tooltip is ON" : "Tooltip is OFF");
    menu.addItem (defaultSizeItem, "Set Default Size");
    return menu;
}

void PluginEditor::showOptionsMenu()
{
    menuLookAndFeel.fontHeight = 0.02f * (float) getHeight();

    // The menu opens at the pointer, as menus do by default, in a window of its own that
    // would outlive the editor; the editor keeps hold of it to close it when it goes.
    dismissOptionsMenu();
    auto* const modalBefore = juce::Component::getCurrentlyModalComponent();
    buildOptionsMenu().showMenuAsync (juce::PopupMenu::Options(), optionsMenuResultHandler());

    if (auto* const shown = juce::Component::getCurrentlyModalComponent(); shown != nullptr && shown != modalBefore)
        openOptionsMenu = shown;
}

void PluginEditor::dismissOptionsMenu()
{
    // Ending its modal state closes the menu with the result 0, which reaches no editor.
    if (auto* menu = openOptionsMenu.getComponent())
    {
        menu->setVisible (false);
        menu->exitModalState (0);
    }

    openOptionsMenu = nullptr;
}

std::function<void (int)> PluginEditor::optionsMenuResultHandler()
{
    // The result arrives after the menu has closed, when the host may have closed the editor.
    return [editor = juce::Component::SafePointer<PluginEditor> (this)] (int result)
    {
        if (editor != nullptr)
            editor->handleOptionsMenuResult (result);
    };
}

void PluginEditor::handleOptionsMenuResult (int result)
{
    switch (result)
    {
        case aboutItem:
            processor.updateWrapperTypeName();
            showVersionWindow();
            break;

        case guideEnglishDarkItem:   openUserGuide (userGuidePaths[0]); break;
        case guideGermanDarkItem:    openUserGuide (userGuidePaths[1]); break;
        case guideJapaneseDarkItem:  openUserGuide (userGuidePaths[2]); break;
        case guideEnglishPrintItem:  openUserGuide (userGuidePaths[3]); break;
        case guideGermanPrintItem:   openUserGuide (userGuidePaths[4]); break;
        case guideJapanesePrintItem: openUserGuide (userGuidePaths[5]); break;

        case quickGuidesItem:
            userGuides::openWebPage (userGuides::quickGuideAddress (userGuides::makerWebAddress()));
            break;

        case labelsItem:
            toggleValueLabels();
            break;

        case tooltipItem:
            toggleTooltip();
            break;

        case defaultSizeItem:
            storeDefaultSize ((float) getWidth(), (float) getHeight());
            processor.setStateValue (getWidth(), ids::windowWidth, ids::extraType);
            processor.setStateValue (getHeight(), ids::windowHeight, ids::extraType);
            processor.extraChangePending = true;
            break;

        default:
            break;
    }
}

void PluginEditor::buildGuidePaths()
{
    const auto paths = userGuides::buildPaths (getSharedDocumentsFolder());
    std::copy (paths.begin(), paths.end(), userGuidePaths.begin());
}

void PluginEditor::openUserGuide (const juce::String& path)
{
    if (userGuides::openGuide (path) == userGuides::OpenResult::missing)
        showFileMissingWarning();
}

void PluginEditor::showFileMissingWarning()
{
    closeFileMissingWarning();
    fileMissingWindow = fileMissingDialog::show();
}

void PluginEditor::closeFileMissingWarning()
{
    delete fileMissingWindow.getComponent();
    fileMissingWindow = nullptr;
}

void PluginEditor::toggleValueLabels()
{
    // Read where the panel reads it: the Default preset, or this instance's own state when
    // the Default preset lacks it, so that the switch turns back on without that file.
    auto shown = (int) viewPreferences::read (processor, ids::globalLabels) - 1;
    if (shown == -1)
        shown = 1;

    const auto newValue = shown != 0 ? 1 : 2;
    processor.setValueInAllPresets (newValue, ids::globalLabels, ids::extraType);
    processor.setStateValue (newValue, ids::globalLabels, ids::extraType);
    processor.extraChangePending = true;
    gui.updateValueLabels();
}

void PluginEditor::toggleTooltip()
{
    auto shown = (int) viewPreferences::read (processor, ids::tooltip) - 1;
    if (shown != 0 && shown != 1)
        shown = 1;

    const auto newValue = shown == 0 ? 1 : 0;
    tooltipEnabled.exchange ((float) newValue);
    repaint (helpArea.toNearestInt());

    processor.setDefaultPresetValue (newValue + 1, ids::tooltip, ids::extraType);
    processor.setStateValue (newValue + 1, ids::tooltip, ids::extraType);
}

void PluginEditor::storeDefaultSize (float width, float height)
{
    // Only the Default preset at the presets folder's root, and only when it parses: a
    // "Default" in a sub-folder is a user's own preset and keeps its content. Both entries
    // go in one write, so that a new instance never reads a width without its height.
    processor.setDefaultPresetValues ({ { ids::windowWidth, (double) width }, { ids::windowHeight, (double) height } },
                                      ids::extraType);
}

void PluginEditor::showVersionWindow()
{
    const auto snapshot = getWidth() > 0 && getHeight() > 0 ? createComponentSnapshot (getLocalBounds(), true, 1.0f)
                                                            : juce::Image();

    versionWindow.setVisible (versionWindow.showRequest != 0);
    setMainControlsVisible (versionWindow.showRequest == 0);
    versionWindow.showRequest = 1;

    dimImage = {};
    if (snapshot.isValid())
    {
        juce::ImageConvolutionKernel blur (7);
        blur.createGaussianBlur (3.0f);
        dimImage = snapshot;
        blur.applyToImage (dimImage, snapshot, snapshot.getBounds());
    }
}
