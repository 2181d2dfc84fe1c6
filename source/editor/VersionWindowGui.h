#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor;

/*  The version ("About") window: the logo, the product, its version, build date and plug-in
    format, and a link to the maker's web site. The editor shows it centred over a blurred
    copy of itself; showRequest and shownState are how the editor's timer shows and hides it.
    How it is laid out follows the editor's orientation: with the visualiser closed (the
    editor taller than wide) the logo sits above the text, otherwise beside it.
*/
class VersionWindowGui : public juce::AudioProcessorEditor
{
public:
    explicit VersionWindowGui (PluginProcessor& processor);
    ~VersionWindowGui() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The link's target, tooltip (the address) and text (its host name). An empty address
    // hides the link; the constructor uses the build's setting.
    void setWebAddress (const juce::String& address);

    // The lines the window prints, top first.
    juce::StringArray getInfoLines() const;

    // Where paint puts the logo and the text, in the window's own pixels.
    juce::Rectangle<float> getLogoArea() const;
    juce::Rectangle<int> getTextArea() const;

    // A hyperlink that hands its address to the desktop's browser without a shell. It keeps
    // the address itself: the toolkit's own URL stays empty, as assigning a juce::URL copies
    // its empty post data through a null pointer.
    class WebLink : public juce::HyperlinkButton
    {
    public:
        void clicked() override;

        juce::String address;
    };

    WebLink link;
    const juce::String versionText;
    const juce::String buildDate;
    const juce::String buildYear;

    // Non-zero asks the editor to show the window; shownState is what the editor applied last.
    int showRequest = 0;
    int shownState = -1;

    const int designWidth = 480, designHeight = 250;

private:
    bool isBesideLayout() const;
    float textHeight() const;

    PluginProcessor* processor;
    juce::Image logo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionWindowGui)
};
