#pragma once

#include "editor/browser/MListBox.h"
#include "presets/PresetFolder.h"
#include "presets/SharedDocuments.h"
#include "processing/Identifiers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <optional>

namespace preset_widget_helpers
{
    inline juce::File makeScratchFolder (const juce::String& name)
    {
        // Tests run in many processes at once: the name must be unique across them.
        const auto unique = name + "_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (unique, {}, false);
        folder.createDirectory();
        return folder;
    }

    // A presets folder of its own for one test; the previous documents folder (the test
    // binary's scratch folder) comes back afterwards.
    class ScopedPresetsFolder
    {
    public:
        ScopedPresetsFolder()
            : previous (getSharedDocumentsFolder()),
              documents (makeScratchFolder ("corvel_widgets"))
        {
            setSharedDocumentsFolderForTesting (documents);
            root = getPresetsFolder();
            root.createDirectory();
        }

        ~ScopedPresetsFolder()
        {
            setSharedDocumentsFolderForTesting (previous);
            documents.deleteRecursively();
        }

        // A folder (and its parents) below the presets folder.
        juce::File folder (const juce::String& relativePath) const
        {
            auto result = root.getChildFile (relativePath);
            result.createDirectory();
            return result;
        }

        // A preset file below the presets folder; the content only has to be there.
        juce::File preset (const juce::String& relativePathWithoutExtension) const
        {
            auto file = root.getChildFile (relativePathWithoutExtension + ids::presetExtension);
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("preset");
            return file;
        }

        juce::File file (const juce::String& relativePath) const
        {
            auto result = root.getChildFile (relativePath);
            result.getParentDirectory().createDirectory();
            result.replaceWithText ("file");
            return result;
        }

        const juce::File& getRoot() const { return root; }
        const juce::File& getDocuments() const { return documents; }

    private:
        juce::File previous, documents, root;
    };

    // Sets an environment variable for one test and puts the old value back afterwards.
    class ScopedEnvironmentVariable
    {
    public:
        ScopedEnvironmentVariable (const char* nameToUse, const std::optional<juce::String>& value)
            : name (nameToUse)
        {
            if (const auto* old = std::getenv (name))
                previous = juce::String::fromUTF8 (old);

            set (value);
        }

        ~ScopedEnvironmentVariable() { set (previous); }

    private:
        void set (const std::optional<juce::String>& value)
        {
            if (value.has_value())
                ::setenv (name, value->toRawUTF8(), 1);
            else
                ::unsetenv (name);
        }

        const char* name;
        std::optional<juce::String> previous;
    };

    inline juce::Image blankImage (int width, int height, juce::Colour background = juce::Colours::black)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (background);
        return image;
    }

    // The rightmost column holding a pixel brighter than the threshold in any channel, or
    // -1 when there is none.
    inline int rightmostInk (const juce::Image& image, int threshold = 0x60)
    {
        for (int x = image.getWidth(); --x >= 0;)
            for (int y = 0; y < image.getHeight(); ++y)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getRed() > threshold || c.getGreen() > threshold || c.getBlue() > threshold)
                    return x;
            }

        return -1;
    }

    inline int leftmostInk (const juce::Image& image, int threshold = 0x60)
    {
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getRed() > threshold || c.getGreen() > threshold || c.getBlue() > threshold)
                    return x;
            }

        return -1;
    }

    inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position)
    {
        const auto now = juce::Time::getCurrentTime();
        const auto where = position.toFloat();
        return { juce::Desktop::getInstance().getMainMouseSource(), where, juce::ModifierKeys(),
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now, where, now, 1, false };
    }

    // The names of the rows a list model shows, in its order.
    inline juce::StringArray rowNames (const MListBoxModel& model)
    {
        juce::StringArray names;
        for (const auto& file : model.presetFiles)
            names.add (file.getFileNameWithoutExtension());
        return names;
    }

    // What a drag of files from outside the plug-in carries.
    inline juce::var filesDescription (const juce::Array<juce::File>& files)
    {
        juce::Array<juce::var> paths;
        for (const auto& file : files)
            paths.add (file.getFullPathName());

        auto* object = new juce::DynamicObject();
        object->setProperty ("kind", "files");
        object->setProperty ("paths", paths);
        return juce::var (object);
    }

    inline juce::DragAndDropTarget::SourceDetails detailsOf (const juce::var& description)
    {
        return { description, nullptr, {} };
    }
}
