#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reading the XML of a state block (the "VC2!" framing of juce::AudioProcessor's
// copyXmlToBinary) from a host or a preset file without trusting it.
//
// The toolkit's XML parser and juce::ValueTree::fromXml recurse once per nesting level, so a
// block nested some ten thousand levels deep overflows the stack of whatever thread reads
// it: the host's. The plug-in writes two levels (the root and its entries); before parsing,
// one linear pass over the text refuses anything nested deeper than a limit far above that.
// The pass follows the parser's own reading of tags, quoted values, comments, processing
// instructions, CDATA and entities, and refuses what it cannot follow the same way (a
// document type declaration, whose entities could hold elements of their own, an entity it
// does not know, a malformed tag, bytes that are not UTF-8): nothing the plug-in or the
// toolkit writes.
namespace stateBlock
{
    constexpr int maximumNesting = 64;

    // True when the XML text that getXmlFromBinary would read from the block (at most the
    // count in its header, up to the first zero byte) can be parsed with at most
    // `maximumDepth` nested elements. A block without that text is not refused here: the
    // parser gives nothing for it anyway.
    bool isShallowEnough (const void* data, size_t sizeInBytes, int maximumDepth = maximumNesting);

    // getXmlFromBinary, or null when the block is refused as above.
    std::unique_ptr<juce::XmlElement> parseXml (const void* data, size_t sizeInBytes);
}
