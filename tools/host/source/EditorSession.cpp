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
        explicit HostWindow (juce::AudioProcessorEditor* e) : editor (e)
        {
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

        void childBoundsChanged (juce::Component* child) override
        {
            if (child == editor.get())
                setSize (child->getWidth(), child->getHeight());
        }

        juce::AudioProcessorEditor& getEditor() { return *editor; }

    private:
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    void runMessageLoop (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::jmax (1, milliseconds));
    }

    juce::String sizeFields (juce::Component& editor)
    {
        return "width=" + juce::String (editor.getWidth()) + " height=" + juce::String (editor.getHeight());
    }

    std::unique_ptr<HostWindow> openWindow (juce::AudioPluginInstance& instance, int waitMilliseconds, juce::String& error)
    {
        auto* editor = instance.createEditorIfNeeded();
        if (editor == nullptr)
        {
            error = "the plug-in has no editor";
            return nullptr;
        }

        auto window = std::make_unique<HostWindow> (editor);
        window->setTopLeftPosition (0, 0);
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
        HostedPlugin::dispatchPendingMessages();
    }

    bool writePng (const juce::Image& image, const juce::File& file, juce::String& error)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();

        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        if (! out.openedOk() || ! png.writeImageToStream (image, out))
        {
            error = "could not write " + file.getFullPathName();
            return false;
        }

        out.flush();
        return ! out.getStatus().failed();
    }
}

namespace EditorSession
{
    bool run (juce::AudioPluginInstance& instance, const HostOptions& options, const OfflineRenderer::Settings& settings,
              const std::function<void (const juce::String&)>& say, juce::String& error)
    {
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
            HostedPlugin::dispatchPendingMessages();

            player = std::make_unique<LivePlayer> (instance, settings, options.levelDb, options.playSwingDb, options.seed);
            player->start();
            say ("editor playing signal=noise sample_rate=" + juce::String (settings.sampleRate, 0)
                 + " block_size=" + juce::String (settings.blockSize) + " channels=" + juce::String (settings.channels)
                 + " precision=" + juce::String (settings.doublePrecision ? 64 : 32)
                 + " level_db=" + juce::String (options.levelDb, 1));
        }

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

        auto& editor = window->getEditor();
        say ("editor opened " + sizeFields (editor));

        if (options.editorSize)
        {
            editor.setSize (options.editorSize->first, options.editorSize->second);
            runMessageLoop (options.editorWaitMilliseconds);
            say ("editor resized requested=" + juce::String (options.editorSize->first) + "x"
                 + juce::String (options.editorSize->second) + " " + sizeFields (editor));
        }

        for (const auto& [x, y] : options.editorClicks)
        {
            // The plug-in's view is a window of its own: the click goes through the server.
            if (! ScreenCapture::clickAt (editor.getScreenPosition() + juce::Point<int> (x, y), error))
                return false;

            runMessageLoop (options.editorWaitMilliseconds);
            say ("editor clicked x=" + juce::String (x) + " y=" + juce::String (y));
        }

        for (int i = 0; i < options.editorScreenshotPaths.size(); ++i)
        {
            if (i > 0)
                runMessageLoop (options.editorWaitMilliseconds);

            const auto image = ScreenCapture::captureArea (editor.getScreenBounds(), error);
            if (! image.isValid())
                return false;

            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.editorScreenshotPaths[i]);
            if (! writePng (image, file, error))
                return false;

            say ("editor screenshot file=\"" + file.getFullPathName() + "\" width=" + juce::String (image.getWidth())
                 + " height=" + juce::String (image.getHeight())
                 + " colours=" + juce::String (ScreenCapture::countColours (image, 1000)));

            for (const auto rgb : options.editorCountColours)
                say ("editor colour rgb=" + juce::String::toHexString ((int) rgb).paddedLeft ('0', 6)
                     + " pixels=" + juce::String (ScreenCapture::countPixelsNear (image, juce::Colour (0xFF000000 | rgb), 12)));
        }

        closeWindow (window);
        say ("editor closed");

        if (options.reopenEditor)
        {
            window = openWindow (instance, options.editorWaitMilliseconds, error);
            if (window == nullptr)
                return false;

            say ("editor reopened " + sizeFields (window->getEditor()));
            closeWindow (window);
            say ("editor closed");
        }

        stopPlaying();
        return true;
    }
}
