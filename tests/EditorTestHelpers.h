/*
 * Provides what the editor tests run on: a way to wait on the message loop, a way to paint a
 * component without a window, and a fixture with a processor in a temporary documents folder. The
 * fixture redirects the shared folder before it creates the processor, and puts the old one back
 * after the editor and processor are gone. The editor exists only once a test opens it.
 */
#pragma once

#include "ProcessorTestHelpers.h"

#include "editor/PluginEditor.h"
#include "presets/SharedDocuments.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testing_helpers
{
    // Runs the message loop until the condition holds or the time is up; true when it held.
    inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
        // The condition is checked before the clock, so one that already holds succeeds even with
        // a timeout of 0.
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            // Passing true returns at once when no message is waiting; the short sleep then keeps
            // the loop from spinning.
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }
        return true;
    }

    // Paints the component and its children into an image, as a window would.
    inline juce::Image render (juce::Component& component)
    {
        // An image needs at least one pixel each way, so a component without a size still gets a 1
        // x 1 image.
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    /*  A processor and its editor over a presets folder of the test's own: the processor's
        construction writes the Default preset there, so no test sees another's preferences.
    */
    class EditorFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            previousDocuments = getSharedDocumentsFolder();
            const auto unique = "corvel_editor_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
            documents = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (unique, {}, false);
            documents.createDirectory();
            // Has to come before the processor is created, because its construction already writes
            // to this folder.
            setSharedDocumentsFolderForTesting (documents);
            presets = documents.getChildFile ("Tarvik Labs").getChildFile ("K731 Corvel").getChildFile ("Presets");
            defaultPreset = presets.getChildFile ("Default.K731Preset");
            processor = std::make_unique<PluginProcessor>();
        }

        void TearDown() override
        {
            // The editor refers to the processor, so it goes first.
            editor.reset();
            processor.reset();
            setSharedDocumentsFolderForTesting (previousDocuments);
            documents.deleteRecursively();
        }

        PluginEditor& openEditor()
        {
            // On a second call the new editor is built before the old one is destroyed, and
            // references to the old one become invalid.
            editor = std::make_unique<PluginEditor> (*processor);
            return *editor;
        }

        void setExtra (const juce::String& key, const juce::var& value)
        {
            processor->setStateValue (value, key, ids::extraType);
        }

        juce::String extra (const juce::String& key)
        {
            return processor->getStateValue (key, ids::extraType).toString();
        }

        juce::String defaultPresetEntry (const juce::String& key)
        {
            return processor->getDefaultPresetValue (key, ids::extraType).toString();
        }

        juce::File documents, presets, defaultPreset;
        std::unique_ptr<PluginProcessor> processor;
        std::unique_ptr<PluginEditor> editor;

    private:
        juce::File previousDocuments;
    };
}
