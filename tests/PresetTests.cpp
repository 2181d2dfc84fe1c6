/*
 * Runs the plugin processor and the preset file functions against real files in scratch folders
 * and checks what ends up on disk. A global test environment first points the shared documents
 * folder at a scratch folder; the fixture then swaps in a folder of its own for one test and puts
 * the environment's folder back afterwards. A typical test writes preset blocks with write(),
 * builds a normal or a detached processor, calls one operation and compares entries, raw bytes and
 * the sorted list of files. The documents folder is shared state that a processor looks up while
 * it is constructed, so it must be set before one is built.
 */
#include "PresetFileTestHelpers.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/SharedDocuments.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

#include <optional>

using testing_helpers::blockOf;
using testing_helpers::entryValue;
using testing_helpers::waitForPresetWrites;

namespace
{
    // Returns a folder that already exists on disk; the caller has to delete it, as both TearDown
    // methods here do.
    juce::File makeScratchFolder (const juce::String& name)
    {
        // CTest runs every test in its own process, many at once: the name must be unique
        // across processes, not only within one.
        const auto unique = name + "_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (unique, {}, false);
        folder.createDirectory();
        return folder;
    }

    // Every processor built by any test of this binary loads (and may create) the Default
    // preset; this keeps all of them out of the user's own documents folder.
    class ScratchDocumentsEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            // The folder is stored before it is handed over, because the fixture reads it again
            // through folder() after its own test.
            folder() = makeScratchFolder ("corvel_documents");
            setSharedDocumentsFolderForTesting (folder());
        }

        void TearDown() override
        {
            // The override goes first, so that it does not name a folder that is being deleted.
            clearSharedDocumentsFolderForTesting();
            folder().deleteRecursively();
        }

        // The function-local static is built on first use, so it does not depend on the order in
        // which the globals of the program are initialized.
        static juce::File& folder()
        {
            static juce::File scratch;
            return scratch;
        }
    };

    // Registration has to happen before the tests run, so it is done by initializing a global.
    // GoogleTest takes ownership of the environment and deletes it; nothing here may delete it as
    // well.
    [[maybe_unused]] auto* const scratchDocuments = ::testing::AddGlobalTestEnvironment (new ScratchDocumentsEnvironment);

    // Tag of the entries that are not host parameters; the processor functions take it beside the
    // entry's id.
    const juce::String extra { "EXTRA" };
    // Text that getDefaultPresetValue returns when it finds no matching entry, which differs from
    // the empty text of an entry that has no value.
    const juce::String invalidTree { "InvalidTree" };

    juce::MemoryBlock bytesOf (const juce::String& text)
    {
        // getNumBytesAsUTF8 leaves out the terminating null, so the block holds the text alone.
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    // Read with the layout that expectCountMatchesSize uses, bytes 4 to 7 give a count of
    // 0x7f7f7f7f, over two billion, while only a few bytes of text follow. A reader must not rely
    // on that count.
    const juce::MemoryBlock garbage = bytesOf ("VC2!\x7f\x7f\x7f\x7f not a state block");

    // A missing file and an empty one both give an empty block. Tests that must tell them apart
    // also check exists() or the list of files.
    juce::MemoryBlock contentOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data;
    }

    // Bytes as hex text: comparable (MemoryBlock's own comparison trips UBSan on empty
    // blocks) and readable in a failure message.
    juce::String hex (const juce::MemoryBlock& block)
    {
        return juce::String::toHexString (block.getData(), (int) block.getSize());
    }

    juce::String bytesIn (const juce::File& file)
    {
        return hex (contentOf (file));
    }

    // Collects the values in file order and keeps duplicates, so a test can see that every entry
    // with the same id was changed. The tag is not looked at, the id must match in letter case,
    // and an unreadable file gives an empty array.
    juce::StringArray valuesOfAll (const juce::File& file, const juce::String& key)
    {
        juce::StringArray values;
        if (const auto xml = presetFiles::readStateXml (file))
            for (auto* entry : xml->getChildIterator())
                if (entry->getStringAttribute ("id") == key)
                    values.add (entry->getStringAttribute ("value"));

        return values;
    }

    // A preset file is four leading bytes, a 32-bit count, the text and one closing byte, so the
    // count must be the file size less 9: a file of 109 bytes must store 100. The ASSERT leaves
    // only this helper on failure; the calling test goes on.
    void expectCountMatchesSize (const juce::File& file)
    {
        const auto data = contentOf (file);
        ASSERT_GT (data.getSize(), 9u) << file.getFullPathName();
        juce::MemoryInputStream in (data, false);
        in.skipNextBytes (4);
        // The cast through uint32 keeps a count with its top bit set from turning negative before
        // the comparison.
        EXPECT_EQ ((juce::int64) (juce::uint32) in.readInt(), (juce::int64) data.getSize() - 9) << file.getFullPathName();
    }

    // Gives the value in the parameter's own units, not in the host's 0 to 1 range. The id must
    // belong to an existing parameter, since the pointer is used unchecked.
    float rawValue (PluginProcessor& processor, const juce::String& id)
    {
        return processor.getParameters().getRawParameterValue (id)->load();
    }

    // Sets the wrapper type that the next processor is built with, and always resets it.
    struct NextProcessorUnderAax
    {
        NextProcessorUnderAax() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX); }
        ~NextProcessorUnderAax() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
    };
}

// Gives a test a documents folder of its own. The presets folder below it is only a path after
// SetUp; it comes into being through write() or through a processor, which lets a test start with
// nothing on disk.
class PresetFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        documents = makeScratchFolder ("corvel_presets");
        setSharedDocumentsFolderForTesting (documents);
        // The path is spelled out here instead of being taken from getPresetsFolder(), so that the
        // first test can check that function against it.
        presets = documents.getChildFile ("Tarvik Labs").getChildFile ("K731 Corvel").getChildFile ("Presets");
    }

    void TearDown() override
    {
        // Going back to the environment's folder, not clearing the override, keeps processors
        // built by later tests in this process out of the user's documents.
        setSharedDocumentsFolderForTesting (ScratchDocumentsEnvironment::folder());
        documents.deleteRecursively();
    }

    // Creates missing parent folders, so a path such as "Deep/Er/B.K731Preset" works at once, and
    // replaces an existing file.
    juce::File write (const juce::String& relativePath, const juce::MemoryBlock& content)
    {
        const auto file = presets.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        // replaceWithData deletes the file for empty data; an empty preset file must exist.
        if (content.isEmpty())
        {
            // create() leaves an existing file as it is, so old content has to be deleted first to
            // end up with an empty file.
            file.deleteFile();
            file.create();
        }
        else
        {
            file.replaceWithData (content.getData(), content.getSize());
        }

        return file;
    }

    // Every file below the folder, hidden ones included, as sorted relative paths.
    static juce::StringArray filesUnder (const juce::File& folder)
    {
        juce::StringArray paths;
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            paths.add (file.getRelativePathFrom (folder));

        // The search order is not defined, while StringArray comparison depends on order. Sorting
        // is case-sensitive, so expected lists must put capitals before small letters.
        paths.sort (false);
        return paths;
    }

    // A processor whose construction saw no documents folder (so it wrote nothing), then
    // pointed at the fixture's presets folder for its entry functions.
    std::unique_ptr<PluginProcessor> makeDetachedProcessor()
    {
        // The order matters: the empty path must be in force during construction, and the
        // fixture's folder must be back before the processor is used. Otherwise the constructor
        // could create or load a Default preset and disturb the files a test has laid out.
        setSharedDocumentsFolderForTesting ({});
        auto processor = std::make_unique<PluginProcessor>();
        setSharedDocumentsFolderForTesting (documents);
        processor->presetFolder.folder = presets;
        return processor;
    }

    // A full state block with the low band's gain moved off its default.
    juce::MemoryBlock stateWithLowBandGain (float gain)
    {
        // A detached source processor keeps this helper from leaving a Default preset in the
        // folder under test.
        auto source = makeDetachedProcessor();
        auto* parameter = source->getParameters().getParameter (ids::lbGain);
        // The host interface takes values from 0 to 1, so a gain in the parameter's own units has
        // to be converted first.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (gain));
        juce::MemoryBlock block;
        source->getStateInformation (block);
        return block;
    }

    juce::File documents, presets;
};

//==============================================================================
TEST_F (PresetFolderTest, CleanStartCreatesTheDefaultPresetAndLoadsIt)
{
    EXPECT_EQ (getPresetsFolder(), presets);

    PluginProcessor processor;

    // Listing from the documents root shows that exactly one file was made, with no temporary file
    // left anywhere beside it. The checks below read that file, hence the ASSERT.
    ASSERT_EQ (filesUnder (documents), juce::StringArray ("Tarvik Labs/K731 Corvel/Presets/Default.K731Preset"));
    const auto file = presets.getChildFile ("Default.K731Preset");
    expectCountMatchesSize (file);

    const auto xml = presetFiles::readStateXml (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "K731");
    // Beyond the host parameters there is room for just two entries, the preset name and the
    // window height read below. Storing another value by default changes this number.
    EXPECT_EQ (xml->getNumChildElements(), ids::numHostParameters + 2);
    EXPECT_EQ (entryValue (file, ids::presetName), "Default");
    // Compared as a number, so that "689" and "689.0" both pass.
    EXPECT_DOUBLE_EQ (entryValue (file, ids::windowHeight).getDoubleValue(), 689.0);

    // Values that came back from the file are texts; the undo history starts empty.
    EXPECT_EQ (processor.getStateValue (ids::presetName, extra).toString(), "Default");
    EXPECT_TRUE (processor.getStateValue (ids::windowHeight, extra).isString());
    EXPECT_FALSE (processor.getUndoManager().canUndo());
}

TEST_F (PresetFolderTest, ExistingDefaultPresetIsLoadedWhateverTheLetterCaseOfItsName)
{
    const auto block = stateWithLowBandGain (5.0f);

    for (const juce::String name : { "Default.K731Preset", "DEFAULT.K731Preset", "default.K731Preset" })
    {
        SCOPED_TRACE (name);
        // Without this the file of the previous round would still be there and could be loaded in
        // place of the one being tested.
        presets.deleteRecursively();
        const auto file = write (name, block);

        PluginProcessor processor;

        // The gain has been through the 0 to 1 range and through text, so a small rounding
        // difference is allowed.
        EXPECT_NEAR (rawValue (processor, ids::lbGain), 5.0f, 1.0e-4f);
        // The file must keep its own spelling, and no second Default preset may appear beside it.
        // The unchanged bytes show that loading does not write the file back.
        EXPECT_EQ (filesUnder (presets), juce::StringArray (name));
        EXPECT_EQ (bytesIn (file), hex (block));
    }
}

TEST_F (PresetFolderTest, AaxWrapperLeavesTheDefaultPresetToTheEditor)
{
    {
        // The inner scope ends the guard together with the processor. With an empty folder,
        // construction under AAX must neither create a preset nor add the extra entries.
        NextProcessorUnderAax aax;
        PluginProcessor processor;
        EXPECT_FALSE (PluginProcessor::hasExtraTree (processor.getParameters()));
    }
    EXPECT_TRUE (filesUnder (documents).isEmpty());

    write ("Default.K731Preset", stateWithLowBandGain (5.0f));
    // The guard comes after the write above, because stateWithLowBandGain builds a processor too
    // and that one would otherwise also be made as AAX.
    NextProcessorUnderAax aax;
    PluginProcessor processor;
    auto* parameter = processor.getParameters().getParameter (ids::lbGain);
    EXPECT_FLOAT_EQ (rawValue (processor, ids::lbGain), parameter->convertFrom0to1 (parameter->getDefaultValue()));
    EXPECT_FALSE (PluginProcessor::hasExtraTree (processor.getParameters()));
}

TEST_F (PresetFolderTest, UnreadableDefaultPresetIsRewrittenFromTheCurrentState)
{
    struct Case { const char* name; juce::MemoryBlock content; };
    // Covers an empty file, bytes that do not parse, a well-formed block with a foreign root, and
    // a broken file whose name is spelled in capitals.
    const Case cases[] {
        { "Default.K731Preset", {} },
        { "Default.K731Preset", garbage },
        { "Default.K731Preset", blockOf (R"(<OTHER><EXTRA id="x" value="1"/></OTHER>)") },
        { "DEFAULT.K731Preset", garbage },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        presets.deleteRecursively();
        const auto file = write (c.name, c.content);

        PluginProcessor processor;

        // The rewrite must go to the existing file under its own spelling, not to a new one next
        // to it.
        EXPECT_EQ (filesUnder (presets), juce::StringArray (c.name));
        EXPECT_EQ (entryValue (file, ids::presetName), "Default");
        expectCountMatchesSize (file);
    }
}

//==============================================================================
TEST_F (PresetFolderTest, GetDefaultPresetValueReadsOneEntryOfTheTopLevelDefaultPreset)
{
    const auto key = ids::tooltip;
    // content without a value means that no file is written, while an empty block means that an
    // empty file is; both must give the same result.
    struct Case { const char* what; const char* path; std::optional<juce::MemoryBlock> content; juce::String expected; };
    // The table fixes the matching rules: tags match in any letter case, ids only exactly, the
    // root must be K731, and the entry must carry the wanted tag. An entry without a value
    // attribute still counts as found and gives an empty text.
    const Case cases[] {
        { "entry present",          "Default.K731Preset", blockOf (R"(<K731><PARAM id="p" value="0"/><EXTRA id="tl_k731_tooltip_b" value="2"/></K731>)"), "2" },
        { "tags in another case",   "Default.K731Preset", blockOf (R"(<k731><extra id="tl_k731_tooltip_b" value="2"/></k731>)"), "2" },
        { "entry without value",    "Default.K731Preset", blockOf (R"(<K731><EXTRA id="tl_k731_tooltip_b"/></K731>)"), "" },
        { "key under another tag",  "Default.K731Preset", blockOf (R"(<K731><PARAM id="tl_k731_tooltip_b" value="2"/><EXTRA id="y" value="1"/></K731>)"), invalidTree },
        { "key in another case",    "Default.K731Preset", blockOf (R"(<K731><EXTRA id="TL_K731_TOOLTIP_B" value="2"/></K731>)"), invalidTree },
        { "another root",           "Default.K731Preset", blockOf (R"(<OTHER><EXTRA id="tl_k731_tooltip_b" value="2"/></OTHER>)"), invalidTree },
        { "missing file",           "Default.K731Preset", std::nullopt, invalidTree },
        { "empty file",             "Default.K731Preset", juce::MemoryBlock(), invalidTree },
        { "garbage bytes",          "Default.K731Preset", garbage, invalidTree },
        { "only in a sub-folder",   "Sub/Default.K731Preset", blockOf (R"(<K731><EXTRA id="tl_k731_tooltip_b" value="2"/></K731>)"), invalidTree },
    };

    // One processor serves all the cases while the file changes under it, so each call has to read
    // the file afresh.
    auto processor = makeDetachedProcessor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        presets.deleteRecursively();
        presets.createDirectory();
        if (c.content.has_value())
            write (c.path, *c.content);

        const auto value = processor->getDefaultPresetValue (key, extra);
        EXPECT_TRUE (value.isString());
        EXPECT_EQ (value.toString(), c.expected);
    }
}

TEST_F (PresetFolderTest, SetDefaultPresetValueChangesOnlyTheDefaultPreset)
{
    // The tooltip entry stands twice on purpose: both copies must change, and the PARAM entry must
    // stay at 3.
    const auto preset = blockOf (R"(<K731><PARAM id="p" value="3"/><EXTRA id="tl_k731_tooltip_b" value="1"/><EXTRA id="tl_k731_tooltip_b" value="1"/></K731>)");
    const auto defaultFile = write ("Default.K731Preset", preset);
    const std::pair<juce::File, juce::MemoryBlock> others[] {
        { write ("Other.K731Preset", preset), preset },
        { write ("Sub/Default.K731Preset", preset), preset },
        { write ("Garbage.K731Preset", garbage), garbage },
    };

    auto processor = makeDetachedProcessor();
    // The file is read below without waiting for presets to be written, so setDefaultPresetValue
    // has to be finished with it when it returns.
    processor->setDefaultPresetValue (2, ids::tooltip, extra);
    // The preset has no window width entry yet, so this call must add one instead of changing one.
    processor->setDefaultPresetValue (1092, ids::windowWidth, extra);

    EXPECT_EQ (valuesOfAll (defaultFile, ids::tooltip), juce::StringArray ("2", "2"));
    EXPECT_EQ (valuesOfAll (defaultFile, "p"), juce::StringArray ("3"));
    EXPECT_EQ (processor->getDefaultPresetValue (ids::windowWidth, extra).toString(), "1092");
    expectCountMatchesSize (defaultFile);

    for (const auto& [file, content] : others)
        EXPECT_EQ (bytesIn (file), hex (content)) << file.getFullPathName();

    // Also shows that the two writes left no temporary file behind.
    EXPECT_EQ (filesUnder (presets), juce::StringArray ("Default.K731Preset", "Garbage.K731Preset", "Other.K731Preset", "Sub/Default.K731Preset"));
}

TEST_F (PresetFolderTest, SetDefaultPresetValueWritesNothingWithoutAReadableDefaultPreset)
{
    struct Case { const char* what; std::optional<juce::MemoryBlock> content; };
    const Case cases[] { { "missing", std::nullopt }, { "empty", juce::MemoryBlock() }, { "garbage", garbage } };

    auto processor = makeDetachedProcessor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        presets.deleteRecursively();
        const auto other = write ("Other.K731Preset", blockOf (R"(<K731><EXTRA id="a" value="1"/></K731>)"));
        const auto before = bytesIn (other);
        if (c.content.has_value())
            write ("Default.K731Preset", *c.content);

        processor->setDefaultPresetValue (2, ids::tooltip, extra);

        // A missing Default preset must stay missing: setting a value is no reason to create one.
        EXPECT_EQ (presets.getChildFile ("Default.K731Preset").exists(), c.content.has_value());
        if (c.content.has_value())
        {
            EXPECT_EQ (bytesIn (presets.getChildFile ("Default.K731Preset")), hex (*c.content));
        }
        EXPECT_EQ (bytesIn (other), before);
    }
}

TEST_F (PresetFolderTest, SetValueInAllPresetsReachesEveryPresetWithExtraEntries)
{
    // The three presets to be changed differ in shape: one entry, two entries with lower-case
    // tags, and a file that has other EXTRA entries but lacks the key, which must gain it.
    const auto withEntry   = write ("A.K731Preset", blockOf (R"(<K731><PARAM id="p" value="0"/><EXTRA id="tl_k731_glbl_btn" value="1"/></K731>)"));
    const auto twoEntries  = write ("Default.K731Preset", blockOf (R"(<K731><extra id="tl_k731_glbl_btn" value="1"/><extra id="tl_k731_glbl_btn" value="1"/></K731>)"));
    const auto withoutKey  = write ("Deep/Er/B.K731Preset", blockOf (R"(<K731><EXTRA id="tl_k731_presetname" value="Deep/Er/B"/></K731>)"));

    const juce::File untouched[] {
        // Has the right root but only a PARAM entry; without any EXTRA entry a preset is passed
        // over and not given one.
        write ("C.K731Preset", blockOf (R"(<K731><PARAM id="p" value="0"/></K731>)")),
        write ("Foreign.K731Preset", blockOf (R"(<OTHER><EXTRA id="tl_k731_glbl_btn" value="1"/></OTHER>)")),
        write ("Deep/Garbage.K731Preset", garbage),
        write ("Empty.K731Preset", {}),
    };
    juce::StringArray before;
    for (const auto& file : untouched)
        before.add (bytesIn (file));

    auto processor = makeDetachedProcessor();
    processor->setValueInAllPresets (2, ids::globalLabels, extra);
    // The assertions below open the files directly, so the writes must have ended first.
    waitForPresetWrites();

    EXPECT_EQ (valuesOfAll (withEntry, ids::globalLabels), juce::StringArray ("2"));
    EXPECT_EQ (valuesOfAll (withEntry, "p"), juce::StringArray ("0"));
    EXPECT_EQ (valuesOfAll (twoEntries, ids::globalLabels), juce::StringArray ("2", "2"));
    EXPECT_EQ (valuesOfAll (withoutKey, ids::globalLabels), juce::StringArray ("2"));
    EXPECT_EQ (entryValue (withoutKey, ids::presetName), "Deep/Er/B");
    for (const auto& file : { withEntry, twoEntries, withoutKey })
        expectCountMatchesSize (file);

    for (size_t i = 0; i < std::size (untouched); ++i)
        EXPECT_EQ (bytesIn (untouched[i]), before[i]) << untouched[i].getFullPathName();

    // Three changed and four untouched files make seven; an eighth would be a leftover of the
    // writing.
    EXPECT_EQ (filesUnder (presets).size(), 7);
}

//==============================================================================
TEST_F (PresetFolderTest, DefaultPresetInASubFolderIsAnOrdinaryPreset)
{
    const auto block = stateWithLowBandGain (5.0f);
    const auto nested = write ("Sub/Default.K731Preset", block);

    PluginProcessor processor;
    // Construction has already created a top-level Default preset, since the nested one does not
    // count as such. The value must therefore land in the new file and leave the nested bytes
    // alone.
    processor.setDefaultPresetValue (2, ids::tooltip, extra);

    EXPECT_NE (rawValue (processor, ids::lbGain), 5.0f);
    EXPECT_EQ (bytesIn (nested), hex (block));
    EXPECT_EQ (entryValue (presets.getChildFile ("Default.K731Preset"), ids::tooltip), "2");
    EXPECT_EQ (findDefaultPresetFiles (presets), juce::Array<juce::File> (presets.getChildFile ("Default.K731Preset")));
}

TEST_F (PresetFolderTest, NoDocumentsFolderMeansNoPresetsFolder)
{
    // An empty path stands for a system that gives no documents folder. The calls below must then
    // do nothing, and reading must report that no entry was found.
    setSharedDocumentsFolderForTesting ({});
    EXPECT_EQ (getPresetsFolder(), juce::File());

    PluginProcessor processor;
    processor.setDefaultPresetValue (2, ids::tooltip, extra);
    processor.setValueInAllPresets (2, ids::globalLabels, extra);

    EXPECT_EQ (processor.getDefaultPresetValue (ids::tooltip, extra).toString(), invalidTree);
    EXPECT_TRUE (findPresetFiles ({}).isEmpty());
    // A relative path joined to an empty folder could end up at the file system root or in the
    // working directory, so both places are checked.
    EXPECT_FALSE (juce::File ("/Tarvik Labs").exists());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("Tarvik Labs").exists());
}

TEST_F (PresetFolderTest, FailedWriteLeavesThePreviousFile)
{
    const auto old = blockOf (R"(<K731><EXTRA id="a" value="old"/></K731>)");
    const auto replacement = blockOf (R"(<K731><EXTRA id="a" value="new"/></K731>)");

    // The temporary file cannot be written: a directory stands where it must go.
    const auto target = write ("A.K731Preset", old);
    const auto blocker = presets.getChildFile (".A_blocked.K731Preset");
    ASSERT_TRUE (blocker.createDirectory().wasOk());
    {
        // The braces end the TemporaryFile, whose destructor tries to remove its temporary path,
        // before the target is compared. The old content must therefore survive the cleanup as
        // well as the failed write.
        const juce::TemporaryFile temporary (target, blocker);
        EXPECT_FALSE (presetFiles::writeThroughTemporary (temporary, replacement));
    }
    EXPECT_EQ (bytesIn (target), hex (old));

    // The target cannot be replaced: it is a folder with content.
    const auto busy = presets.getChildFile ("Busy.K731Preset");
    // The file inside matters: an empty folder could be removed to make room for the replacement,
    // and then the write might succeed.
    write ("Busy.K731Preset/inside.txt", old);
    EXPECT_FALSE (presetFiles::writeFileThroughTemporary (busy, replacement));
    EXPECT_EQ (bytesIn (busy.getChildFile ("inside.txt")), hex (old));

    EXPECT_EQ (filesUnder (presets), juce::StringArray ("A.K731Preset", "Busy.K731Preset/inside.txt"));
}

TEST_F (PresetFolderTest, SearchEndsInASymbolicLinkLoop)
{
    write ("A.K731Preset", blockOf (R"(<K731><EXTRA id="a" value="1"/></K731>)"));
    write ("Sub/B.K731Preset", blockOf (R"(<K731><EXTRA id="a" value="1"/></K731>)"));
    // The link in Sub leads back to the presets folder, so following it without a check would
    // yield Sub/Loop/A.K731Preset, Sub/Loop/Sub/B.K731Preset and so on without end.
    ASSERT_TRUE (presets.createSymbolicLink (presets.getChildFile ("Sub/Loop"), false));

    juce::StringArray found;
    for (const auto& file : findPresetFiles (presets))
        found.add (file.getRelativePathFrom (presets));
    found.sort (false);

    // Each preset must turn up once, under its direct path and not through the link.
    EXPECT_EQ (found, juce::StringArray ("A.K731Preset", "Sub/B.K731Preset"));
}

TEST_F (PresetFolderTest, SweepDeletesOnlyStaleLeftoversAndNeverReturnsThem)
{
    const auto preset = write ("A.K731Preset", blockOf (R"(<K731><EXTRA id="a" value="1"/></K731>)"));
    const auto stale = write (".A_temp1.K731Preset", garbage);
    const auto staleNested = write ("Sub/.B_temp2.K731Preset", garbage);
    // Keeps the modification time of its creation, as a file that is still being written would, so
    // only its age sets it apart from the stale ones.
    const auto fresh = write (".A_temp3.K731Preset", garbage);
    const auto twoMinutesAgo = juce::Time::getCurrentTime() - juce::RelativeTime::minutes (2);
    // The time has to be set after the content is written, since writing renews it. Two minutes
    // must lie beyond the age at which the search treats a leftover as stale.
    ASSERT_TRUE (stale.setLastModificationTime (twoMinutesAgo));
    ASSERT_TRUE (staleNested.setLastModificationTime (twoMinutesAgo));

    // The deletion is a side effect of the search, so this call must come before the existence
    // checks. The result leaves out the fresh temporary file too, although it stays on disk.
    EXPECT_EQ (findPresetFiles (presets), juce::Array<juce::File> (preset));
    EXPECT_FALSE (stale.exists());
    EXPECT_FALSE (staleNested.exists());
    EXPECT_EQ (bytesIn (fresh), hex (garbage));

    // Another writer's file in progress is not a preset either.
    auto processor = makeDetachedProcessor();
    processor->setValueInAllPresets (2, "a", extra);
    waitForPresetWrites();
    EXPECT_EQ (bytesIn (fresh), hex (garbage));
    EXPECT_EQ (entryValue (preset, "a"), "2");
}
