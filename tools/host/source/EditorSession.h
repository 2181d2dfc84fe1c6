#pragma once

#include "HostOptions.h"
#include "OfflineRenderer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class HostedPlugin;

/*  The plug-in's editor in a real window, as a host shows it: open (the plug-in's view is
    attached to a top-level window on the X display), optionally resized through the view's
    size constraint as a drag of the window's corner would, captured from the X server, and
    closed (the view is removed and the plug-in's editor destroyed); while it is open, noise
    may play through the plug-in on an audio thread (the instance is prepared with
    `settings` for it first). A `twin` (a second instance of the same bundle) gets its own
    window beside the first while the pointer moves and clicks in the first, and is then
    closed and destroyed, as a DAW removes one of two instances; both windows are captured
    before and after the pointer's steps. Every step reports one "editor" line through `say`.
    Message thread only.
*/
namespace EditorSession
{
    bool run (juce::AudioPluginInstance& instance, const HostOptions& options, const OfflineRenderer::Settings& settings,
              std::unique_ptr<HostedPlugin> twin, const std::function<void (const juce::String&)>& say, juce::String& error);
}
