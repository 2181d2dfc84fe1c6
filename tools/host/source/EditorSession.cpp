/*
 * Drives one editor session and reports it line by line: it starts the noise if asked, opens the
 * window, resizes it, runs the pointer steps with a capture before and after each, removes the
 * twin, takes the screenshots, closes the window and perhaps opens it once more. All of this
 * shares the message thread, so the editor gets to react and repaint while the message loop runs
 * between the steps. A step that fails ends the run with false.
 */
#include "EditorSession.h"

#include "HostedPlugin.h"
#include "LivePlayer.h"
#include "ScreenCapture.h"

namespace
{
    // A borderless top-level window that always has the size of the editor inside it, so
    // that the plug-in's size (and its own resizing) decides what is captured.
    class HostWindow : public juce::Component
    {
    public:
        // Takes ownership of the editor, which createEditorIfNeeded hands over as a bare pointer.
        explicit HostWindow (juce::AudioProcessorEditor* e) : editor (e)
        {
            // An opaque component promises to paint all of its area; the black fill in paint keeps
            // that promise.
            setOpaque (true);
            addAndMakeVisible (*editor);
            setSize (editor->getWidth(), editor->getHeight());
        }

        ~HostWindow() override
        {
            // The plug-in's view is removed and its editor destroyed here.
            editor = nullptr;
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

        // JUCE calls this when a child moves or resizes, whether run() set the size or the plug-in
        // did. The size is read back from the child, so the window takes what the editor accepted,
        // not what was requested.
        void childBoundsChanged (juce::Component* child) override
        {
            if (child == editor.get())
                setSize (child->getWidth(), child->getHeight());
        }

        juce::AudioProcessorEditor& getEditor() { return *editor; }

    private:
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    // The twin's window lies this far right of the first one.
    constexpr int twinGap = 16;

    void runMessageLoop (int milliseconds)
    {
        // At least 1 ms, so that a wait of 0, which --editor-wait allows, still gives the loop a
        // moment to run.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::jmax (1, milliseconds));
    }

    juce::String sizeFields (juce::Component& editor)
    {
        return "width=" + juce::String (editor.getWidth()) + " height=" + juce::String (editor.getHeight());
    }

    // Returns after the message loop has run for the given wait, so that the view has had time to
    // attach and paint before anything is captured. The caller owns the window; null means the
    // instance gave no editor, and error says so.
    std::unique_ptr<HostWindow> openWindow (juce::AudioPluginInstance& instance, int waitMilliseconds, juce::String& error,
                                            juce::Point<int> topLeft = {})
    {
        auto* editor = instance.createEditorIfNeeded();
        if (editor == nullptr)
        {
            error = "the plug-in has no editor";
            return nullptr;
        }

        auto window = std::make_unique<HostWindow> (editor);
        window->setTopLeftPosition (topLeft);
        window->addToDesktop (juce::ComponentPeer::windowIsResizable);
        window->setVisible (true);
        runMessageLoop (waitMilliseconds);
        return window;
    }

    // JUCE's embedding of the plug-in's X window answers a resize notification with an
    // asynchronous call into itself that nothing cancels: one still waiting in the queue
    // when the window goes would run on freed memory. The queue is emptied first.
    void closeWindow (std::unique_ptr<HostWindow>& window)
    {
        HostedPlugin::dispatchPendingMessages();
        window = nullptr;
        // Destroying the editor can post messages of its own. They are handled here, before the
        // caller goes on, for instance to destroy the instance.
        HostedPlugin::dispatchPendingMessages();
    }

    bool writePng (const juce::Image& image, const juce::File& file, juce::String& error)
    {
        file.getParentDirectory().createDirectory();
        // A FileOutputStream opened on an existing file writes at its end, so an old picture would
        // stay in front of the new one.
        file.deleteFile();

        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        if (! out.openedOk() || ! png.writeImageToStream (image, out))
        {
            error = "could not write " + file.getFullPathName();
            return false;
        }

        // The stream buffers its data, so a failed write, such as on a full disk, may not show in
        // the status until after the flush.
        out.flush();
        return ! out.getStatus().failed();
    }
}

namespace EditorSession
{
    bool run (juce::AudioPluginInstance& instance, const HostOptions& options, const OfflineRenderer::Settings& settings,
              std::unique_ptr<HostedPlugin> twin, const std::function<void (const juce::String&)>& say, juce::String& error)
    {
        // Checked before anything else, so a run without a display fails before the instance is
        // prepared or a window is created.
        if (! ScreenCapture::isDisplayAvailable())
        {
            error = "the editor needs an X display (DISPLAY is \"" + juce::SystemStats::getEnvironmentVariable ("DISPLAY", {})
                    + "\"); run it under Xvfb, e.g. xvfb-run -s \"-screen 0 2560x1600x24\"";
            return false;
        }

        // The audio thread runs from before the window opens until after it has closed, as
        // in a DAW that plays while the user opens and closes the plug-in's window.
        std::unique_ptr<LivePlayer> player;
        if (options.playWhileEditorOpen)
        {
            if (! OfflineRenderer::activate (instance, settings, error))
                return false;
            // Whatever preparing the instance has posted to this thread is handled before the
            // audio thread starts.
            HostedPlugin::dispatchPendingMessages();

            player = std::make_unique<LivePlayer> (instance, settings, options.levelDb, options.playSwingDb, options.seed);
            player->start();
            say ("editor playing signal=noise sample_rate=" + juce::String (settings.sampleRate, 0)
                 + " block_size=" + juce::String (settings.blockSize) + " channels=" + juce::String (settings.channels)
                 + " precision=" + juce::String (settings.doublePrecision ? 64 : 32)
                 + " level_db=" + juce::String (options.levelDb, 1));
        }

        // Does nothing when no player was started, so the end of the run can call it either way.
        // The block count is read after stop() and before the player that holds it is dropped.
        const auto stopPlaying = [&]
        {
            if (player == nullptr)
                return;
            player->stop();
            say ("editor stopped blocks=" + juce::String (player->getBlocksPlayed()));
            player = nullptr;
        };

        auto window = openWindow (instance, options.editorWaitMilliseconds, error);
        if (window == nullptr)
            return false;

        // This reference is valid until the window is closed. Reopening creates another editor,
        // which is why the code at the end asks the new window for it.
        auto& editor = window->getEditor();
        say ("editor opened " + sizeFields (editor));

        if (options.editorSize)
        {
            // The editor may settle on another size than the one requested, so the report gives
            // both.
            editor.setSize (options.editorSize->first, options.editorSize->second);
            runMessageLoop (options.editorWaitMilliseconds);
            say ("editor resized requested=" + juce::String (options.editorSize->first) + "x"
                 + juce::String (options.editorSize->second) + " " + sizeFields (editor));
        }

        // The twin's window opens beside this one, with the size its own state asks for.
        std::unique_ptr<HostWindow> twinWindow;
        if (twin != nullptr)
        {
            // The first window lies at x 0, so with an editor 800 pixels wide the twin's starts at
            // 816.
            twinWindow = openWindow (twin->getInstance(), options.editorWaitMilliseconds, error,
                                     { editor.getScreenBounds().getRight() + twinGap, 0 });
            if (twinWindow == nullptr)
                return false;

            say ("editor twin opened " + sizeFields (twinWindow->getEditor()));
        }

        // Each step reports how many pixels it changed in this window (and in the twin's).
        const auto capture = [&] (juce::Component* shown, juce::Image& image)
        {
            // Without a twin there is nothing to capture, and that counts as success: the image
            // stays invalid and is not used.
            if (shown != nullptr)
                image = ScreenCapture::captureArea (shown->getScreenBounds(), error);
            return shown == nullptr || image.isValid();
        };

        for (const auto& step : options.editorPointerSteps)
        {
            auto* twinEditor = twinWindow != nullptr ? &twinWindow->getEditor() : nullptr;
            juce::Image editorBefore, twinBefore, editorAfter, twinAfter;
            // New images before each step keep its count apart from the steps before it. What
            // moves by itself during the wait, such as a meter while noise plays, is counted as
            // well.
            if (! capture (&editor, editorBefore) || ! capture (twinEditor, twinBefore))
                return false;

            // The plug-in's view is a window of its own: the pointer goes through the server.
            const auto position = editor.getScreenPosition() + juce::Point<int> (step.x, step.y);
            // The position is not limited to this editor. With the editor 800 pixels wide and the
            // twin at 816, a step at x 820 lands 4 pixels inside the twin.
            if (! (step.click ? ScreenCapture::clickAt (position, error) : ScreenCapture::moveTo (position, error)))
                return false;

            runMessageLoop (options.editorWaitMilliseconds);
            if (! capture (&editor, editorAfter) || ! capture (twinEditor, twinAfter))
                return false;

            say (juce::String (step.click ? "editor clicked" : "editor hovered")
                 + " x=" + juce::String (step.x) + " y=" + juce::String (step.y)
                 + " changed=" + juce::String (ScreenCapture::countChangedPixels (editorBefore, editorAfter))
                 + (twinEditor != nullptr ? " twin_changed=" + juce::String (ScreenCapture::countChangedPixels (twinBefore, twinAfter))
                                          : juce::String()));
        }

        if (twinWindow != nullptr)
        {
            // The DAW removes the second instance: its view goes, then the instance.
            closeWindow (twinWindow);
            // The instance goes after its window, because a JUCE editor must be deleted before the
            // processor it belongs to.
            twin = nullptr;
            runMessageLoop (options.editorWaitMilliseconds);
            say ("editor twin removed");
        }

        juce::Image previous;
        for (int i = 0; i < options.editorScreenshotPaths.size(); ++i)
        {
            // The first capture needs no wait of its own, since the loop has already run after the
            // step before it.
            if (i > 0)
                runMessageLoop (options.editorWaitMilliseconds);

            const auto image = ScreenCapture::captureArea (editor.getScreenBounds(), error);
            if (! image.isValid())
                return false;

            // A relative path is resolved against the working directory, while an absolute one is
            // taken as it is.
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.editorScreenshotPaths[i]);
            if (! writePng (image, file, error))
                return false;

            say ("editor screenshot file=\"" + file.getFullPathName() + "\" width=" + juce::String (image.getWidth())
                 + " height=" + juce::String (image.getHeight())
                 + " colours=" + juce::String (ScreenCapture::countColours (image, 1000))
                 + (previous.isValid() ? " changed=" + juce::String (ScreenCapture::countChangedPixels (previous, image)) : juce::String()));
            // Kept for the next round, so "changed" compares neighbouring captures and is left out
            // for the first.
            previous = image;

            // The options hold the colour as plain RRGGBB. Printing pads it, so 0x00FF80 appears
            // as 00ff80 and not ff80, and the comparison adds full alpha.
            for (const auto rgb : options.editorCountColours)
                say ("editor colour rgb=" + juce::String::toHexString ((int) rgb).paddedLeft ('0', 6)
                     + " pixels=" + juce::String (ScreenCapture::countPixelsNear (image, juce::Colour (0xFF000000 | rgb), 12)));
        }

        closeWindow (window);
        say ("editor closed");

        if (options.reopenEditor)
        {
            // Any noise is still playing here, so the second opening also happens on a running
            // instance.
            window = openWindow (instance, options.editorWaitMilliseconds, error);
            if (window == nullptr)
                return false;

            say ("editor reopened " + sizeFields (window->getEditor()));
            closeWindow (window);
            say ("editor closed");
        }

        // Comes after the last window has closed, so that opening and closing both run against
        // live audio.
        stopPlaying();
        return true;
    }
}
