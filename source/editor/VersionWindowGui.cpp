/*
 * Shows the product, version, build and host details with the logo on a translucent black panel,
 * and a link to the maker's site when there is an address. The constructor collects the texts and
 * the logo, and setWebAddress fills and shows or hides the link. Layout is derived from the
 * current size: isBesideLayout chooses between logo beside text and logo above text, and
 * getLogoArea and getTextArea both follow it. resized places the link, while paint computes the
 * rest afresh on every draw.
 */
#include "VersionWindowGui.h"

#include "ArtworkImages.h"
#include "UserGuides.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

namespace
{
    // The compiler's date ("May  4 2026", the day padded with a space) as "May 4 2026".
    juce::String compiledDate()
    {
        auto parts = juce::StringArray::fromTokens (__DATE__, " ", {});
        parts.removeEmptyStrings();
        return parts.joinIntoString (" ");
    }

    juce::String lastFourCharacters (const juce::String& text)
    {
        return text.length() > 4 ? text.getLastCharacters (4) : text;
    }

    const juce::Colour linkColour { 0xFF8AB4F8 };

    // Of the window's height, above the logo when it sits above the text.
    constexpr float logoTopMargin = 0.03f;
}

// buildYear is cut from buildDate, and members initialise in declaration order, so buildDate has
// to be declared before buildYear in the class.
VersionWindowGui::VersionWindowGui (PluginProcessor& p)
    : juce::AudioProcessorEditor (p),
      versionText (ids::productVersion),
      buildDate (compiledDate()),
      buildYear (lastFourCharacters (buildDate)),
      processor (&p)
{
    link.setColour (juce::HyperlinkButton::textColourId, linkColour);
    setWebAddress (userGuides::makerWebAddress());

    setSize (designWidth, designHeight);
    logo = artwork::loadImage (artwork::panel (artwork::Panel::logo));
    // addChildComponent leaves visibility as setWebAddress set it; addAndMakeVisible would show
    // the link even with no address.
    addChildComponent (link);
}

VersionWindowGui::~VersionWindowGui() = default;

void VersionWindowGui::setWebAddress (const juce::String& address)
{
    const juce::URL url (address.trim());
    const auto text = url.toString (true);

    link.address = text;
    link.setTooltip (text);
    // The button shows just the domain, while the tooltip and the click use the full address.
    link.setButtonText (text.isEmpty() ? juce::String() : url.getDomain());
    link.setVisible (text.isNotEmpty());
}

void VersionWindowGui::WebLink::clicked()
{
    // Replaces the base class's click action, so the address goes through the same launcher as the
    // guides.
    userGuides::openWebPage (address);
}

juce::StringArray VersionWindowGui::getInfoLines() const
{
    // With "VST3" and "Linux" the line reads "VST3 plug-in on Linux"; an empty name drops its
    // part.
    auto format = processor->wrapperTypeName.isNotEmpty() ? processor->wrapperTypeName + " plug-in" : juce::String ("Plug-in");
    if (processor->operatingSystemName.isNotEmpty())
        format << " on " << processor->operatingSystemName;

    return { ids::productName,
             "Version " + versionText,
             "Built " + buildDate,
             format,
             juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 ")) + buildYear + " " + ids::companyName };
}

//==============================================================================
bool VersionWindowGui::isBesideLayout() const
{
    // The editor decides: taller than wide means the visualiser is closed.
    const auto* reference = getParentComponent() != nullptr ? static_cast<const juce::Component*> (getParentComponent()) : this;
    // A square counts as not wider, so it gets the stacked layout.
    return reference->getWidth() > reference->getHeight();
}

float VersionWindowGui::textHeight() const
{
    // The text is 12 high at the design height and scales with the window: at half that height it
    // is 6.
    return (float) getHeight() * 12.0f / (float) designHeight;
}

juce::Rectangle<float> VersionWindowGui::getLogoArea() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto s = 0.3f * w;

    // The logo is centred on the left half: in a 1000 by 500 window it is 300 square with its
    // corner at (100, 100).
    if (isBesideLayout())
        return { 0.25f * w - s / 2.0f, 0.5f * h - s / 2.0f, s, s };

    // At the editor's proportions the logo's width is more than 0.3 of the window's height,
    // so centred at 0.15 of it the logo would reach above the window: it stays a margin
    // below the top edge instead.
    const auto top = juce::jmax (logoTopMargin * h, 0.15f * h - s / 2.0f);
    // At 700 by 800 the logo is 210 square; centring would give 120 - 105 = 15, less than the
    // margin of 24, so the top is 24.
    return { 0.5f * w - s / 2.0f, top, s, s };
}

juce::Rectangle<int> VersionWindowGui::getTextArea() const
{
    const auto w = getWidth(), h = getHeight();

    if (isBesideLayout())
    {
        const auto m = juce::jmin (w, (int) (0.5 * w));
        // Subtracting the rounded width keeps the area flush with the right edge: a width of 101
        // gives 50 starting at 51.
        return { w - m, 0, m, h };
    }

    const auto m = juce::jmin (h, (int) (0.8 * h));
    return { 0, h - m, w, m };
}

void VersionWindowGui::resized()
{
    const auto w = (int) (0.9 * getWidth()), h = (int) (0.06 * getHeight());
    link.setBounds ((int) (0.5 * getWidth()) - w / 2, (int) (0.95 * getHeight()) - h / 2, w, h);
    // The false keeps the font at the window's text size instead of letting it grow with the
    // button's height.
    link.setFont (juce::Font (textHeight(), juce::Font::underlined), false, juce::Justification::centred);
}

void VersionWindowGui::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();

    g.setColour (juce::Colours::black);
    // setOpacity alters the current colour, so it has to follow setColour, which would replace the
    // alpha.
    g.setOpacity (0.8f);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 0.02f * w);
    // Images are drawn with the current opacity too, so without this reset the logo would be
    // translucent.
    g.setOpacity (1.0f);

    if (logo.isValid())
        g.drawImage (logo, getLogoArea(), juce::RectanglePlacement::stretchToFit);

    // The product's name over the rest, all in the window's one text size.
    const auto lines = getInfoLines();
    const auto lineHeight = textHeight() * 1.5f;
    const auto titleHeight = lineHeight * 1.6f;
    const auto area = getTextArea().toFloat().reduced (0.04f * w, 0.0f);
    // Centres the block vertically: with text 12 high, five lines take 28.8 + 4 * 18 = 100.8, so
    // the first starts 50.4 above the centre.
    auto y = area.getCentreY() - (titleHeight + lineHeight * (float) (lines.size() - 1)) / 2.0f;

    g.setColour (juce::Colours::white);
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto height = i == 0 ? titleHeight : lineHeight;
        g.setFont (juce::Font (i == 0 ? textHeight() * 1.6f : textHeight(), i == 0 ? juce::Font::bold : juce::Font::plain));
        // A line too long for the area is squeezed to no less than 80% of its width before it is
        // shortened with an ellipsis.
        g.drawFittedText (lines[i], juce::Rectangle<float> (area.getX(), y, area.getWidth(), height).toNearestInt(),
                          juce::Justification::centred, 1, 0.8f);
        y += height;
    }
}
