#include "MenuTestHelpers.h"
#include "OnScreen.h"

#include "editor/HelpTexts.h"

using namespace testing_helpers;

/*  The options menu and the version window of an editor on the X display. Presses go in
    through the window's peer, as the X server's events do, so that the toolkit decides
    which component is under the mouse.
*/
class OptionsMenuOnScreenTest : public MenuFixture
{
protected:
    void open (int plotter)
    {
        setExtra (ids::plotterOpen, plotter);
        showOnScreen (openEditor());
    }

    // A left click at a point of a component, delivered to the peer of the window it lies in.
    static void click (juce::Component& target, juce::Point<int> local)
    {
        ASSERT_NE (target.getPeer(), nullptr);

        const auto screen = target.localPointToGlobal (local);
        juce::Desktop::setMousePosition (screen);

        // As the peer's own event handling does, the held buttons are set first: a menu
        // polls them. The target (a menu's row) may be gone once the press has acted.
        const juce::Component::SafePointer<juce::Component> safeTarget (&target);
        const auto send = [&] (juce::ModifierKeys mods, int waitMilliseconds)
        {
            juce::ModifierKeys::currentModifiers = mods;
            if (safeTarget != nullptr)
                if (auto* peer = safeTarget->getPeer())
                    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (screen.toFloat()), mods,
                                            juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
            pumpMessages (waitMilliseconds);
        };
        send ({}, 100);
        send (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 150);
        send ({}, 50);
    }

    static void click (juce::Component& target)
    {
        click (target, target.getLocalBounds().getCentre());
    }

    // The options menu's window while one is open.
    static juce::Component* findMenuWindow()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isShowing())
                return c;
        return nullptr;
    }
};

TEST_F (OptionsMenuOnScreenTest, VersionWindowShowsAndClosesOnAPressOutsideItsLink)
{
    open (1);
    auto& window = *editor;
    auto& about = window.versionWindow;
    about.setWebAddress ("https://www.example.com/");

    window.handleOptionsMenuResult (PluginEditor::aboutItem);
    ASSERT_TRUE (pumpUntil ([&] { return about.isShowing(); }, 2000));
    EXPECT_FALSE (window.gui.isVisible());
    EXPECT_FALSE (window.optionsButton.isVisible());
    EXPECT_FALSE (window.visualiserButton.isVisible());
    EXPECT_EQ (about.getScreenBounds(), window.getScreenBounds().withTrimmedTop (172).withHeight (344));

    // A press on the link opens the page and keeps the window.
    click (about.link);
    pumpMessages (300);
    ASSERT_EQ (launches.size(), 1u);
    EXPECT_EQ (launches[0], userGuides::openerCommand ("https://www.example.com/"));
    EXPECT_TRUE (about.isShowing());
    EXPECT_EQ (about.showRequest, 1);

    // Any other press closes it and brings the controls back.
    click (about, about.getTextArea().getCentre());
    EXPECT_TRUE (pumpUntil ([&] { return ! about.isVisible(); }, 2000));
    EXPECT_TRUE (window.gui.isVisible());
    EXPECT_TRUE (window.optionsButton.isVisible());
    EXPECT_TRUE (window.hpfPosButton.isVisible());
    EXPECT_EQ (launches.size(), 1u);
}

TEST_F (OptionsMenuOnScreenTest, VersionWindowShowsNoHelpTextOverTheBlur)
{
    // Pixels brighter than the blurred picture under its 20 % dark layer can be: what is
    // drawn sharp over it (the help bar's white text).
    const auto sharpPixels = [] (const juce::Image& image)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.85f)
                    ++n;
        return n;
    };

    for (const auto plotter : { 1, 2 })
    {
        SCOPED_TRACE (plotter == 1 ? "372 x 689" : "1092 x 689");
        TearDown();
        SetUp();
        open (plotter);
        auto& window = *editor;
        tooltipEnabled = 1.0f;
        const auto helpOnScreen = window.helpArea.toNearestInt() + window.getScreenPosition();

        // The help bar explains the control under the pointer ...
        const auto help = composeHelpText (*processor, ids::hpfPosition);
        juce::Desktop::setMousePosition (window.hpfPosButton.getScreenBounds().getCentre());
        ASSERT_TRUE (pumpUntil ([&] { return window.helpText == help; }, 2000));
        pumpMessages (100);
        ASSERT_GT (sharpPixels (captureScreen (helpOnScreen)), 20) << "the help text is not on the screen";

        // ... but not over the version window's blurred picture, with the pointer over the panel.
        window.handleOptionsMenuResult (PluginEditor::aboutItem);
        ASSERT_TRUE (pumpUntil ([&] { return window.versionWindow.isShowing(); }, 2000));
        juce::Desktop::setMousePosition (window.getScreenPosition() + juce::Point<int> (186, 600));
        pumpMessages (300);
        EXPECT_EQ (sharpPixels (captureScreen (helpOnScreen)), 0);
    }
}

TEST_F (OptionsMenuOnScreenTest, OptionsButtonOpensTheMenuAtThePointerAndTheMenuActs)
{
    open (2);
    auto& window = *editor;
    ASSERT_EQ (window.getHeight(), 689);
    const auto tooltipBefore = tooltipEnabled.load();

    click (window.optionsButton);
    ASSERT_TRUE (pumpUntil ([] { return findMenuWindow() != nullptr; }, 2000));
    auto* menu = findMenuWindow();

    EXPECT_FLOAT_EQ (window.menuLookAndFeel.fontHeight, 0.02f * 689.0f);
    EXPECT_EQ (&menu->getLookAndFeel(), &window.menuLookAndFeel);
    const auto pointer = window.optionsButton.getScreenBounds().getCentre();
    EXPECT_LE (menu->getScreenPosition().getDistanceFrom (pointer), 4) << menu->getScreenBounds().toString();

    // Five rows: About, Manuals, Labels, Tooltip, Set Default Size.
    ASSERT_EQ (menu->getNumChildComponents(), 5);
    auto* tooltipRow = menu->getChildComponent (3);
    EXPECT_EQ (tooltipRow->getHeight(), (int) std::ceil (1.35f * 0.02f * 689.0f));

    pumpMessages (300); // a menu takes no click in its first moments
    click (*tooltipRow);
    EXPECT_TRUE (pumpUntil ([&] { return findMenuWindow() == nullptr; }, 2000));
    EXPECT_TRUE (pumpUntil ([&] { return tooltipEnabled.load() != tooltipBefore; }, 2000));
}

TEST_F (OptionsMenuOnScreenTest, MissingGuideShowsItsWarningWindowUntilEscapeOrTheEditorCloses)
{
    const auto recorder = fileMissingDialog::setPresenter ({}); // the real window, on the screen
    open (1);

    const auto findWarning = []() -> juce::DialogWindow*
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* d = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i)); d != nullptr && d->getName() == "WARNING")
                return d;
        return nullptr;
    };

    for (const auto closedBy : { "Escape", "the editor" })
    {
        SCOPED_TRACE (closedBy);
        if (editor == nullptr)
            open (1);

        editor->handleOptionsMenuResult (PluginEditor::guideGermanPrintItem);
        ASSERT_TRUE (pumpUntil ([&] { return findWarning() != nullptr && findWarning()->isShowing(); }, 2000));
        auto* warning = findWarning();
        EXPECT_TRUE (warning->isUsingNativeTitleBar());
        EXPECT_TRUE (warning->isResizable());
        EXPECT_EQ (warning->getBackgroundColour(), juce::Colour (0xFF555555));
        auto* label = dynamic_cast<juce::Label*> (warning->getContentComponent());
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getText(), "File does not exist!");
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        EXPECT_LE (warning->getScreenBounds().getCentre().getDistanceFrom (screen.getCentre()), 30) << "centred on the screen";

        if (juce::String (closedBy) == "Escape")
            static_cast<juce::Component*> (warning)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        else
            editor.reset();

        EXPECT_TRUE (pumpUntil ([&] { return findWarning() == nullptr; }, 2000));
    }

    fileMissingDialog::setPresenter (recorder);
}

TEST_F (OptionsMenuOnScreenTest, OpenMenuClosesWithTheEditor)
{
    open (2);
    click (editor->optionsButton);
    ASSERT_TRUE (pumpUntil ([] { return findMenuWindow() != nullptr; }, 2000));

    const auto before = defaultPreset.loadFileAsString();
    editor.reset();
    EXPECT_TRUE (pumpUntil ([] { return findMenuWindow() == nullptr; }, 2000));
    pumpMessages (200);
    EXPECT_EQ (defaultPreset.loadFileAsString(), before);
}
