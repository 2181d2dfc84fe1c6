/*
 * Saves processor state to memory blocks, loads blocks into processors and checks what arrives,
 * for blocks that are well formed, damaged or nested too deeply. Parameters and EXTRA entries are
 * set on one processor, written out through getStateInformation and, in most tests, fed to another
 * through setStateInformation. Blocks made by hand come from blockWithXml, which shares the
 * written layout: four magic bytes, a 32-bit count, the XML as UTF-8 and one zero byte. Tests that
 * expect a refusal take a snapshot with stateOf first and compare the whole block afterwards, so
 * even a partial load would show.
 */
#include "ProcessorTestHelpers.h"
#include "presets/StateBlock.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace testing_helpers;

namespace
{
    // Puts the number together byte by byte, so the result doesn't depend on the machine's byte
    // order: 10 27 00 00 in hex gives 10000. Each byte is widened to unsigned before its shift,
    // since a value of 0x80 or more shifted by 24 would not fit a signed int. There is no bounds
    // check: the caller must make sure that four bytes follow the offset.
    juce::uint32 readLittleEndian32 (const juce::MemoryBlock& block, size_t offset)
    {
        auto* bytes = static_cast<const juce::uint8*> (block.getData()) + offset;
        return (juce::uint32) bytes[0] | ((juce::uint32) bytes[1] << 8) | ((juce::uint32) bytes[2] << 16) | ((juce::uint32) bytes[3] << 24);
    }

    juce::MemoryBlock stateOf (PluginProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }



    // The count is written as given and not derived from the XML, so that a case can state a wrong
    // one on purpose. The stream writes the text without a terminator, hence the extra zero byte.
    // The block is always nine bytes longer than the UTF-8 text, so empty XML gives nine bytes.
    juce::MemoryBlock blockWithXml (const juce::String& xml, juce::uint32 count)
    {
        juce::MemoryOutputStream out;
        out.write ("VC2!", 4);
        out.writeInt ((int) count);
        out << xml;
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    // Values come in the order of parameterIds, so the lists of two processors can be compared
    // element by element.
    std::vector<float> allValues (PluginProcessor& processor)
    {
        std::vector<float> values;
        for (auto& id : processor.parameterIds)
            values.push_back (plainValue (processor, id));
        return values;
    }
}

TEST (StateBlock, ByteLayout)
{
    PluginProcessor processor;
    processor.setStateValue ("Default", ids::presetName, ids::extraType);
    const auto block = stateOf (processor);

    // Fatal on purpose: the size is unsigned, so the subtractions of 9 below would wrap round on a
    // shorter block and the reads would run past its end.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (block.getData()), 4), "VC2!");
    // The count covers the XML alone, without the eight header bytes and the final zero: a block
    // of 509 bytes must say 500.
    EXPECT_EQ (readLittleEndian32 (block, 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);

    const auto xml = juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    // A single space, not a line break, stands between the declaration and the root, as the whole
    // text is kept on one line.
    EXPECT_TRUE (xml.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <K731>"));
    EXPECT_FALSE (xml.containsAnyOf ("\r\n"));
    EXPECT_TRUE (xml.contains ("<EXTRA id=\"tl_k731_presetname\" value=\"Default\"/>"));
    EXPECT_NE (juce::parseXML (xml), nullptr);
}

TEST (StateBlock, RoundTripThroughFreshProcessor)
{
    PluginProcessor source;
    setPlain (source, ids::lbGain, 4.5f);
    setPlain (source, ids::hpFreq, 7.0f);
    setPlain (source, ids::oversampling, 1.0f);
    setPlain (source, ids::lsGain, -0.25f);
    source.setStateValue (2, ids::tooltip, ids::extraType);
    source.setStateValue ("Rock/Drums", ids::presetName, ids::extraType);
    const auto block = stateOf (source);

    PluginProcessor target;
    target.setStateInformation (block.getData(), (int) block.getSize());

    // Compares floats exactly, so writing a value as text and reading it back must not lose a
    // single bit.
    EXPECT_EQ (allValues (target), allValues (source));
    // Compared as text because the entry was set as an integer but passes through an XML
    // attribute.
    EXPECT_EQ (target.getStateValue (ids::tooltip, ids::extraType).toString(), "2");
    EXPECT_EQ (target.getStateValue (ids::presetName, ids::extraType).toString(), "Rock/Drums");
    // Looks past the parameters into both engines: the loaded values must have reached them by the
    // time setStateInformation returns, as no messages are pumped in between.
    EXPECT_FLOAT_EQ (target.mainEngine.params.bandGain[0].load(), 4.5f);
    EXPECT_FLOAT_EQ (target.responseEngine.params.hpFreq.load(), 7.0f);
}

TEST (StateBlock, RejectedBlocksLeaveStateUntouched)
{
    PluginProcessor processor;
    setPlain (processor, ids::lbGain, 3.0f);
    processor.setStateValue (2, ids::tooltip, ids::extraType);
    const auto before = stateOf (processor);

    PluginProcessor other;
    // Differs from the 3.0 set above, so a block taken from this processor would visibly change
    // the gain if it were accepted.
    setPlain (other, ids::lbGain, -7.0f);
    auto good = stateOf (other);
    const auto xml = juce::String::fromUTF8 (static_cast<const char*> (good.getData()) + 8, (int) good.getSize() - 9);

    auto wrongMagic = good;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // Both tags are renamed, which keeps the XML well formed and leaves the root's name as the
    // only reason to refuse it.
    const auto otherRoot = xml.replace ("<K731>", "<K732>").replace ("</K731>", "</K732>");

    struct Case { const char* what; juce::MemoryBlock block; };
    // Each block is wrong in one chosen way. The text that does not parse is exactly 8 bytes long
    // and carries the count 8, so the count cannot be what stops it; the eight-byte block is a
    // bare header without XML or final zero.
    const Case cases[] {
        { "nine bytes with count 0", blockWithXml ({}, 0) },
        { "wrong magic", wrongMagic },
        { "count larger than the data", blockWithXml (xml.substring (0, 40), 100000) },
        { "XML that does not parse", blockWithXml ("<K731 <<", 8) },
        { "another root name", blockWithXml (otherRoot, (juce::uint32) otherRoot.getNumBytesAsUTF8()) },
        { "eight bytes", juce::MemoryBlock (good.getData(), 8) },
    };

    // The same processor takes all the blocks in turn, so a change let in by one case would also
    // fail those after it.
    for (auto& c : cases)
    {
        processor.setStateInformation (c.block.getData(), (int) c.block.getSize());
        EXPECT_TRUE (stateOf (processor) == before) << c.what;
    }

    processor.setStateInformation (nullptr, 0);
    EXPECT_TRUE (stateOf (processor) == before);
}

TEST (StateBlock, RootTypeIsMatchedWithoutCase)
{
    PluginProcessor other;
    setPlain (other, ids::lbGain, -7.0f);
    auto block = stateOf (other);
    // Only the case of the root's tags changes. The K732 root in the test above is refused, while
    // this one has to load.
    auto xml = juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9)
                   .replace ("<K731>", "<k731>").replace ("</K731>", "</k731>");

    PluginProcessor processor;
    const auto lowerCase = blockWithXml (xml, (juce::uint32) xml.getNumBytesAsUTF8());
    processor.setStateInformation (lowerCase.getData(), (int) lowerCase.getSize());
    EXPECT_FLOAT_EQ (plainValue (processor, ids::lbGain), -7.0f);
}

TEST (StateEntries, SetGetAndCaseRules)
{
    // Under the AAX wrapper the constructor loads no Default preset, so the state starts bare.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    PluginProcessor processor;
    // The wrapper type is global to the thread and is read while a processor is constructed.
    // Without putting it back, processors made by later tests would also count as AAX.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    EXPECT_EQ (processor.getStateValue (ids::tooltip, ids::extraType).toString(), "-1"); // no EXTRA child yet
    EXPECT_FALSE (PluginProcessor::hasExtraTree (processor.getParameters()));

    processor.setStateValue (1, ids::tooltip, ids::extraType);
    EXPECT_TRUE (PluginProcessor::hasExtraTree (processor.getParameters()));
    // An EXTRA child exists now, but for another key, so the -1 has to come from the missing key
    // and not from a missing child.
    EXPECT_EQ (processor.getStateValue (ids::globalLabels, ids::extraType).toString(), "-1");

    // Key and type both differ in case from the entry made above, yet the call must find that
    // entry and change its value from 1 to 2.
    processor.setStateValue (2, "TL_K731_TOOLTIP_B", "extra");
    EXPECT_EQ ((int) processor.getStateValue (ids::tooltip, ids::extraType), 2);
    EXPECT_EQ ((int) processor.getStateValue ("Tl_K731_Tooltip_B", ids::extraType), 2);

    int entries = 0;
    for (auto child : processor.getParameters().state)
        entries += child.hasType (ids::extraType) ? 1 : 0;
    // A second entry here would mean that the differently cased key was added instead of matched.
    EXPECT_EQ (entries, 1);
}

TEST (StateEntries, DuplicateKeysFromAFileAreAllUpdated)
{
    PluginProcessor source;
    auto xml = source.getParameters().copyState().createXml();
    // Appends two entries with the same key and the values 0 and 1 to a complete, valid state.
    for (int i = 0; i < 2; ++i)
    {
        auto* entry = xml->createNewChildElement ("EXTRA");
        entry->setAttribute ("id", ids::iirRange);
        entry->setAttribute ("value", i);
    }
    juce::MemoryBlock block;
    // JUCE's own writer uses the same layout of magic, count, text and zero, so the edited XML can
    // be packed without blockWithXml.
    juce::AudioProcessor::copyXmlToBinary (*xml, block);

    PluginProcessor processor;
    processor.setStateInformation (block.getData(), (int) block.getSize());
    // Reading a repeated key yields the first entry's value, 0, and not the later 1.
    EXPECT_EQ (processor.getStateValue (ids::iirRange, ids::extraType).toString(), "0");

    // 5 is neither of the loaded values, so an entry that holds it afterwards must have been
    // rewritten. A result of 1 below would mean that one duplicate kept its old value.
    processor.setStateValue (5, ids::iirRange, ids::extraType);
    int updated = 0;
    for (auto child : processor.getParameters().state)
        if (child.hasType (ids::extraType) && child["id"].toString() == ids::iirRange)
            updated += (int) child["value"] == 5 ? 1 : 0;
    EXPECT_EQ (updated, 2);
}

// Random and mutated blocks must never crash or push a parameter outside its range.
TEST (StateBlock, FuzzedBlocks)
{
    PluginProcessor processor;
    PluginProcessor other;
    setPlain (other, ids::hbGain, 11.0f);
    other.setStateValue ("x", ids::presetName, ids::extraType);
    const auto seed = stateOf (other);

    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    // Adding or removing a draw changes all the blocks after it.
    juce::Random random (731);
    // Each of the four kinds gets 750 rounds. One processor takes them all, so whatever an
    // accepted block changed is still there for the next.
    for (int round = 0; round < 3000; ++round)
    {
        juce::MemoryBlock block = seed;
        auto* bytes = static_cast<juce::uint8*> (block.getData());

        switch (round % 4)
        {
            case 0: // flip a few bytes anywhere
                // The limit is drawn again before each pass, so at least one and at most eight
                // bytes are overwritten.
                for (int i = 0; i < 1 + random.nextInt (8); ++i)
                    bytes[random.nextInt ((int) block.getSize())] = (juce::uint8) random.nextInt (256);
                break;
            case 1: // truncate
                // The new size runs from 0 to one less than the old, so the block is always
                // shorter and can be empty.
                block.setSize ((size_t) random.nextInt ((int) block.getSize()));
                break;
            case 2: // random bytes behind a valid header
            {
                block.setSize (9 + (size_t) random.nextInt (300));
                // Resizing may move the data, so the pointer taken before the switch must be
                // fetched again. Filling starts at 8 to keep the seed's magic and count.
                bytes = static_cast<juce::uint8*> (block.getData());
                for (size_t i = 8; i < block.getSize(); ++i)
                    bytes[i] = (juce::uint8) random.nextInt (256);
                break;
            }
            default: // mutate a parameter value inside valid XML
            {
                auto xml = juce::String::fromUTF8 (static_cast<const char*> (seed.getData()) + 8, (int) seed.getSize() - 9);
                // Besides text that is no number, the list has values at the edges of float: 1e39
                // is above its largest value and 1e-45 is below its smallest normal one.
                const char* values[] { "nan", "inf", "-inf", "1e39", "-1e39", "", "abc", "-0", "1e-45" };
                // Finds the first value attribute at or after a random position. Past the last one
                // the result is -1 and the XML goes in unchanged.
                const auto at = xml.indexOf (random.nextInt (xml.length() - 1), "value=\"");
                if (at >= 0)
                {
                    // The 7 skips the characters of value=" so that only the text between the
                    // quotes is exchanged, as when value="11.0" becomes value="nan".
                    const auto end = xml.indexOfChar (at + 7, '"');
                    xml = xml.substring (0, at + 7) + values[random.nextInt (9)] + xml.substring (end);
                }
                // The count is worked out anew to fit the changed text, so the header gives no
                // reason to refuse the block and the odd value gets as far as the loader.
                block = blockWithXml (xml, (juce::uint32) xml.getNumBytesAsUTF8());
                break;
            }
        }

        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    // Checked once, after all the rounds: first the normalised values that the host sees, then the
    // plain values against each parameter's own range.
    for (auto* p : processor.getParameters().processor.getParameters())
    {
        const auto value = p->getValue();
        EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << p->getName (100);
    }

    for (auto& id : processor.parameterIds)
    {
        auto* p = processor.getParameters().getParameter (id);
        const auto plain = plainValue (processor, id);
        const auto& range = p->getNormalisableRange();
        EXPECT_TRUE (std::isfinite (plain) && plain >= range.start && plain <= range.end) << id;
    }
}

//==============================================================================
// Blocks nested far deeper than the plug-in writes would overflow the stack of the host's
// thread in the parser; they are refused before parsing, however they hide their depth.

namespace
{
    juce::String repeated (const juce::String& text, int times)
    {
        juce::MemoryOutputStream out;
        for (int i = 0; i < times; ++i)
            out << text;
        return out.toUTF8();
    }

    // States the true byte count, so a refusal must be due to the text itself.
    juce::MemoryBlock blockOfText (const juce::String& xml)
    {
        return blockWithXml (xml, (juce::uint32) xml.getNumBytesAsUTF8());
    }

    const juce::String declaration { "<?xml version=\"1.0\" encoding=\"UTF-8\"?> " };
}

TEST (StateBlock, DeeplyNestedBlocksAreRefusedAndLeaveTheState)
{
    constexpr int deep = 100000;
    const auto nested = repeated ("<a>", deep);

    struct Case { const char* what; juce::MemoryBlock block; };
    // The tags are arranged so that simple counting goes wrong. In the second case, for instance,
    // all elements are closed again and the depth ends at zero, so the deepest point matters and
    // not the final balance.
    const Case cases[] {
        { "plain elements", blockOfText (declaration + "<K731>" + nested) },
        { "closed again", blockOfText (declaration + "<K731>" + nested + repeated ("</a>", deep) + "</K731>") },
        { "markup characters inside quoted values", blockOfText (declaration + "<K731>" + repeated ("<a x=\"/>\" y='>'>", deep)) },
        { "an entity name that looks like a comment", blockOfText (declaration + "<K731>&<!--;" + nested + "-->") },
        { "a document type's entity", blockOfText (declaration + "<!DOCTYPE K731 [<!ENTITY e \"" + nested + "\">]><K731>&e;</K731>") },
        { "a character reference ending a quoted value",
          blockOfText (declaration + "<K731 v=\"&#x\"><!--\">" + nested + "-->") },
    };

    // A byte that starts a three-byte character makes the parser step over the next two.
    juce::MemoryOutputStream bad;
    bad << declaration << "<K731>";
    // Taken as the start of a three-byte character, this byte swallows the < and ! after it. What
    // remains is no longer the start of a comment, so the elements behind it count as real ones.
    bad.writeByte ((char) 0xE1);
    bad << "<!--" << nested << "-->";
    const auto notUtf8 = blockWithXml (bad.toString(), (juce::uint32) bad.getDataSize());

    PluginProcessor processor;
    setPlain (processor, ids::lbGain, 3.0f);
    processor.setStateValue (2, ids::tooltip, ids::extraType);
    const auto before = stateOf (processor);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor.setStateInformation (c.block.getData(), (int) c.block.getSize());
        EXPECT_TRUE (stateOf (processor) == before);
    }

    processor.setStateInformation (notUtf8.getData(), (int) notUtf8.getSize());
    EXPECT_TRUE (stateOf (processor) == before) << "bytes that are not UTF-8";
}

TEST (StateBlock, TheNestingLimitLiesFarAboveWhatThePluginWrites)
{
    PluginProcessor processor;
    // The name holds characters that XML has to escape, so the nesting check must also cope with
    // the escapes the plug-in itself writes.
    processor.setStateValue ("Drums\\Kick & \"Snare\" <1>\n", ids::presetName, ids::extraType);
    const auto own = stateOf (processor);
    EXPECT_TRUE (stateBlock::isShallowEnough (own.getData(), own.getSize()));

    // The root is level 1, the a elements fill the next depth - 2 levels and EXTRA is the deepest:
    // depth 5 gives K731, three a and EXTRA. The tags inside CDATA are plain text and must not
    // count. The depth must be at least 2.
    const auto atDepth = [] (int depth)
    {
        return blockOfText (declaration + "<!-- c --><K731>" + repeated ("<a b='&amp;&#10;&#x41;'>", depth - 2)
                            + "<![CDATA[<x><y>]]><EXTRA id=\"k\"/>" + repeated ("</a>", depth - 2) + "</K731>");
    };

    // One level apart, these two blocks pin the limit exactly: maximumNesting itself still parses,
    // one more is refused by the check and by parseXml alike.
    const auto limit = atDepth (stateBlock::maximumNesting);
    const auto beyond = atDepth (stateBlock::maximumNesting + 1);
    EXPECT_TRUE (stateBlock::isShallowEnough (limit.getData(), limit.getSize()));
    EXPECT_NE (stateBlock::parseXml (limit.getData(), limit.getSize()), nullptr);
    EXPECT_FALSE (stateBlock::isShallowEnough (beyond.getData(), beyond.getSize()));
    EXPECT_EQ (stateBlock::parseXml (beyond.getData(), beyond.getSize()), nullptr);
}
