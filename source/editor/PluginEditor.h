#pragma once

#include "ButtonLAF.h"
#include "IRGraph.h"
#include "PluginGUI.h"
#include "PopupMenuLookAndFeel.h"
#include "TransitionComponent.h"
#include "VersionWindowGui.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PluginProcessor;

// 1 shows the help bar, 0 hides it; shared by every editor in the process.
extern std::atomic<float> tooltipEnabled;

/*  The plug-in's window: a shell around the main panel and the visualiser with the three
    buttons of its own (options menu, "HPF Pos", visualiser open/close).

    The window is W x 689 base units, W = 372 with the visualiser closed and 1092 with it
    open, shown at any size of those proportions; every child is laid out by scaling from
    the base size. Opening or closing the visualiser changes W behind a black fade. The
    window keeps its size and the visualiser state in the state's "EXTRA" entries (and the
    base width and visualiser flag in the processor), so that a closed and re-opened window
    and a restored project come back as they were.
*/
class PluginEditor : public juce::AudioProcessorEditor,
                     public juce::Button::Listener,
                     public juce::Slider::Listener,
                     public juce::MultiTimer
{
public:
    enum TimerIds { versionAndLookTimer = 0, helpBarTimer = 7, repaintAfterToggleTimer = 9 };

    explicit PluginEditor (PluginProcessor& processor);
    ~PluginEditor() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    int getControlParameterIndex (juce::Component&) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void timerCallback (int timerID) override;

    void restoreWindowSize();
    void applyWindowSizeLimits();
    void placeControl (float x, float y, float width, float height, juce::Component& component, LAFs::ButtonLAF& look,
                       float imageX, float imageY, float imageWidth, float imageHeight);
    void initToggle (juce::Button& button, LAFs::ButtonLAF& look);
    void applyVisualiserToggle();
    void setMainControlsVisible (bool shouldBeVisible);
    void updateHelpText (juce::String name);

    // Where the pointer is, relative to the window, while it is over the window or dragging
    // from it; nothing while it is elsewhere, over another instance's window included.
    // Tests set `pointerPositionOverride`.
    std::optional<juce::Point<int>> pointerPosition();
    std::function<std::optional<juce::Point<int>>()> pointerPositionOverride;

    // Options menu, user guides and the version window (PluginEditorMenu.cpp).
    enum OptionsMenuItems
    {
        aboutItem = 1,
        guideEnglishPrintItem = 3, guideGermanPrintItem = 4, guideJapanesePrintItem = 5,
        guideEnglishDarkItem = 6, guideGermanDarkItem = 7, guideJapaneseDarkItem = 8,
        quickGuidesItem = 9,
        defaultSizeItem = 10,
        labelsItem = 11,
        tooltipItem = 12
    };

    juce::PopupMenu buildOptionsMenu();
    void showOptionsMenu();
    // Closes the options menu if it is open (the editor's destructor does so).
    void dismissOptionsMenu();
    // What showOptionsMenu hands the menu for its result: it reaches this editor only while
    // the editor still exists.
    std::function<void (int)> optionsMenuResultHandler();
    void handleOptionsMenuResult (int result);
    static juce::PopupMenu makeGuideLanguageMenu (int darkId, int printId);
    void buildGuidePaths();
    void openUserGuide (const juce::String& path);
    void showFileMissingWarning();
    // Closes the missing-file dialog if it is open (the editor's destructor does so).
    void closeFileMissingWarning();
    void toggleValueLabels();
    void toggleTooltip();
    void storeDefaultSize (float width, float height);
    void showVersionWindow();

    //==============================================================================
    // A stored width and height, or nothing when either is missing, not a finite positive
    // number or larger than any screen (a damaged preset or project).
    static std::optional<juce::Point<int>> storedWindowSize (double width, double height);

    struct SizeLimits
    {
        int minimumWidth, minimumHeight, maximumWidth, maximumHeight;
    };

    // Minimum W x 689, maximum 90 % of the displays' work areas; without any display data
    // (headless runs, some hosts) or on screens too small for the minimum, the maximum is
    // never below the minimum.
    static SizeLimits windowSizeLimits (float baseWidth, juce::Rectangle<int> displaysUserArea);

    //==============================================================================
    juce::Rectangle<float> helpArea;
    juce::String lastPressedName;
    juce::String helpText;
    LAFs::ButtonLAF optionsLaf { 18, true };
    juce::ToggleButton optionsButton;
    LAFs::ButtonLAF hpfPosLaf { 26 };
    juce::ToggleButton hpfPosButton;
    int lastHammerValue = -1;
    PluginGUI gui;
    juce::Image dimImage;
    juce::Colour dimColour { 0xFF232323 };
    VersionWindowGui versionWindow;
    PopupMenuLookAndFeel menuLookAndFeel;
    std::array<juce::String, 6> userGuidePaths;
    PluginProcessor& processor;
    TransitionComponent transition;
    LAFs::ButtonLAF visualiserLaf { 27 };
    juce::ToggleButton visualiserButton;
    IRGraph graph;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> hpfPosAttachment;

private:
    juce::Component::SafePointer<juce::Component> openOptionsMenu;
    // The missing-file dialog while it is open: it would outlive the editor, and with it
    // the plug-in's code, which the host may unload once the editor is gone.
    juce::Component::SafePointer<juce::DialogWindow> fileMissingWindow;

    std::function<std::vector<double>()> responseProvider();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
