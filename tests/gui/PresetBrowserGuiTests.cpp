#include "OnScreen.h"

#include "NoticeRecorder.h"
#include "editor/browser/MPresetManager.h"
#include "editor/browser/PresetTreeItems.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace testing_helpers;

/*  The preset browser of an editor on the X display, driven by the pointer as a user drives
    it: the X server's test extension moves the real pointer and presses its button, so
    that the server, the toolkit and its drag and drop all see what they see for a user.
*/
class PresetBrowserOnScreenTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        display = XOpenDisplay (nullptr);
        ASSERT_NE (display, nullptr) << "no X display";
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE (XTestQueryExtension (display, &event, &error, &major, &minor)) << "the X server lacks the test extension";
    }

    void TearDown() override
    {
        if (display != nullptr)
        {
            XTestFakeButtonEvent (display, 1, False, CurrentTime);
            XCloseDisplay (display);
        }
        EditorFixture::TearDown();
    }

    void moveTo (juce::Point<int> screen, int waitMilliseconds)
    {
        XTestFakeMotionEvent (display, -1, screen.x, screen.y, CurrentTime);
        XFlush (display);
        pumpMessages (waitMilliseconds);
    }

    void button (bool down)
    {
        XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
        XFlush (display);
        pumpMessages (100);
    }

    // Moves the pointer in steps (with whatever button is held).
    void glide (juce::Point<int> from, juce::Point<int> to, int steps)
    {
        for (int i = 1; i <= steps; ++i)
            moveTo (from + (to - from) * i / steps, 30);
    }

    Display* display = nullptr;
    NoticeRecorder notices;
};

TEST_F (PresetBrowserOnScreenTest, TreeIsScrolledFullyLeftAfterADrop)
{
    // A nested tree whose items fit its width; the preset shown in the list lies deep in it.
    for (const auto* name : { "Drums/Acoustic/Rooms/Big Room", "Drums/Acoustic/Dry Kit", "Bass/Sub Focus" })
    {
        const auto file = presets.getChildFile (juce::String (name) + ids::presetExtension);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (defaultPreset.copyFileTo (file));
    }
    setExtra (ids::presetName, "Drums\\Acoustic\\Rooms\\Big Room");
    setExtra (ids::plotterOpen, 1);
    auto& window = openEditor();
    window.setSize (744, 1378);
    showOnScreen (window);

    auto& browser = window.gui.presetBrowser;
    browser.toggleBrowser();
    pumpMessages (200);
    auto& tree = browser.tree;
    auto* viewport = tree.getViewport();
    ASSERT_NE (viewport, nullptr);

    // What lets the toolkit scroll sideways during a drag: its content is wider than the
    // view, though no scroll bar is offered.
    ASSERT_GT (viewport->getViewedComponent()->getWidth(), viewport->getViewWidth());
    ASSERT_FALSE (viewport->isHorizontalScrollBarShown());
    ASSERT_EQ (viewport->getViewPositionX(), 0);

    const auto row = browser.listModel.indexOfFile (presets.getChildFile ("Drums/Acoustic/Rooms/Big Room" + ids::presetExtension));
    ASSERT_GE (row, 0);
    // A folder without sub-folders, so that a drop on its row goes into it.
    const auto bass = presets.getChildFile ("Bass");
    MTreeViewItem* bassItem = nullptr;
    for (int i = 0; i < browser.rootFolderItem->getNumSubItems(); ++i)
        if (auto* item = dynamic_cast<MTreeViewItem*> (browser.rootFolderItem->getSubItem (i)); item != nullptr && item->folder == bass)
            bassItem = item;
    ASSERT_NE (bassItem, nullptr);
    ASSERT_EQ (bassItem->getNumSubItems(), 0);
    const auto bassRowOnScreen = [&]
    {
        return tree.localPointToGlobal (bassItem->getItemPosition (true).getCentre());
    };

    // Pressed on the row, dragged across the tree's right edge, where the drag lingers a
    // moment as a user's hand does, then dropped on "Bass".
    const auto start = browser.list.localPointToGlobal (browser.list.getRowPosition (row, true).getCentre());
    const auto edge = juce::Point<int> (tree.getScreenBounds().getRight() - 6, bassRowOnScreen().y);
    moveTo (start, 100);
    button (true);
    glide (start, edge, 8);
    for (int i = 0; i < 10; ++i)
        moveTo (edge + juce::Point<int> (i % 2, 0), 40);
    const auto target = juce::Point<int> (tree.getScreenBounds().getX() + tree.getWidth() / 3, bassRowOnScreen().y);
    glide (edge, target, 4);
    button (false);

    const auto moved = bass.getChildFile ("Big Room" + ids::presetExtension);
    ASSERT_TRUE (pumpUntil ([&] { return moved.existsAsFile(); }, 3000)) << "the drop moved nothing";
    pumpMessages (300);

    EXPECT_EQ (viewport->getViewPositionX(), 0) << "a drop leaves the tree scrolled sideways";

    // Closed and opened again, it is still scrolled fully left.
    browser.toggleBrowser();
    browser.toggleBrowser();
    pumpMessages (200);
    EXPECT_EQ (viewport->getViewPositionX(), 0);
}
