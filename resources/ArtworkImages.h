#pragma once

#include "ArtworkRegistry.h"

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
    // Decodes an embedded picture through the image cache, keyed by the data's address, so
    // that every plug-in instance in the process shares one decoded copy. An empty resource
    // or data that does not decode gives an invalid image, which draws nothing.
    inline juce::Image loadImage (const Resource& resource)
    {
        return resource.isValid() ? juce::ImageCache::getFromMemory (resource.data, resource.size) : juce::Image();
    }
}
