/*
 * Scans the XML text of a state block in one pass without recursion, and hands the block to JUCE's
 * parser only when the scan accepts it. parseXml calls isShallowEnough, which finds the text
 * behind the eight-byte header, checks its byte sequences with isUtf8 and then runs a NestingScan
 * over it. The scan's methods share one cursor: the handlers for markup and entities consume a
 * whole construct and return false to refuse the text. Start tags raise the depth, closing and
 * self-closing tags lower it again. The UTF-8 check has to come first, because the scan looks at
 * single bytes.
 */
#include "StateBlock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace stateBlock
{
    namespace
    {
        constexpr juce::uint32 magicNumber = 0x21324356;   // "VC2!"

        bool isSpace (unsigned char c)
        {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        }

        // Bytes of tag and attribute names. Every byte of a multi-byte character counts: the
        // parser may end a name earlier there, but then it fails on the same tag.
        bool isNameByte (unsigned char c)
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '_' || c == '-' || c == ':' || c == '.' || c >= 0x80;
        }

        bool isDigit (unsigned char c, bool hex)
        {
            return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        }

        // The parser steps over a multi-byte character by its first byte alone, so a byte
        // sequence that is not UTF-8 would make it skip bytes this pass reads as markup.
        bool isUtf8 (const unsigned char* p, const unsigned char* end)
        {
            while (p < end)
            {
                const auto c = *p;
                // The first byte gives the number of continuation bytes, and -1 marks a byte that
                // cannot start a character: a stray continuation byte, C0, C1 or anything above
                // F4.
                const int extra = c < 0x80 ? 0 : (c >= 0xC2 && c <= 0xDF) ? 1 : (c >= 0xE0 && c <= 0xEF) ? 2 : (c >= 0xF0 && c <= 0xF4) ? 3 : -1;
                // Refuses a character cut off by the end of the text, so the loop below never
                // reads past it. For C3 as the last byte, extra is 1 and end - p is 1, which
                // fails.
                if (extra < 0 || end - p <= extra)
                    return false;

                for (int i = 1; i <= extra; ++i)
                    if ((p[i] & 0xC0) != 0x80)
                        return false;

                p += extra + 1;
            }

            return true;
        }

        // Single use: the cursor p only moves forward, so a second call of isShallowEnough would
        // start where the first one stopped.
        class NestingScan
        {
        public:
            NestingScan (const unsigned char* begin, const unsigned char* endToUse, int limitToUse)
                : p (begin), end (endToUse), limit (limitToUse) {}

            bool isShallowEnough()
            {
                while (p < end)
                {
                    // Each branch moves p by at least one byte, so the loop ends. Text between
                    // tags is skipped byte by byte, a stray ">" included.
                    const auto ok = *p == '<' ? markup() : *p == '&' ? entity() : (++p, true);
                    if (! ok)
                        return false;
                }

                return true;
            }

        private:
            // Compares without moving p. With ignoreCase only the scanned text is lowered, so the
            // argument must be in lower case.
            bool startsWith (const char* text, bool ignoreCase = false) const
            {
                const auto length = std::strlen (text);
                if ((size_t) (end - p) < length)
                    return false;

                for (size_t i = 0; i < length; ++i)
                {
                    const auto a = (char) p[i];
                    const auto match = ignoreCase ? juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) a) == (juce::juce_wchar) text[i]
                                                  : a == text[i];
                    if (! match)
                        return false;
                }

                return true;
            }

            // Past the terminator, searched from `offset` bytes on; an unterminated part ends
            // the text for the parser too.
            bool skipPast (const char* terminator, size_t offset)
            {
                // The offset keeps the opening characters from serving as part of the terminator:
                // in "<!-->" the search starts at the ">", so the comment is still open there. It
                // is capped at the bytes left, so the search never starts beyond the end.
                const auto length = std::strlen (terminator);
                const auto* found = std::search (p + std::min ((size_t) (end - p), offset), end, terminator, terminator + length);
                p = found == end ? end : found + length;
                return true;
            }

            void skipSpace()
            {
                while (p < end && isSpace (*p))
                    ++p;
            }

            void skipName()
            {
                while (p < end && isNameByte (*p))
                    ++p;
            }

            bool markup()
            {
                if (startsWith ("<!--"))
                    return skipPast ("-->", 4);

                if (startsWith ("<?"))
                    return skipPast ("?>", 2);

                if (startsWith ("<![CDATA["))
                    return skipPast ("]]>", 9);

                if (startsWith ("</"))
                {
                    // Stopping at 0 keeps surplus closing tags from buying extra levels: after
                    // "</a></a>" a "<b>" counts as depth 1, not -1. Tag names are not compared
                    // with the ones they close.
                    depth = std::max (depth - 1, 0);
                    return skipPast (">", 2);
                }

                // A document type declaration, a gap after "<" or a "<" at the very end.
                if (end - p < 2 || ! isNameByte (p[1]))
                    return false;

                return startTag();
            }

            // Reads from "<" through the closing ">" or "/>". Text that ends inside the tag is
            // accepted, since no further element can follow it.
            bool startTag()
            {
                ++p;
                skipName();

                // Counted before the attributes are read, so a self-closing element also needs a
                // free level. With a limit of 2, "<a><b/><c/></a>" goes 1, 2, 1, 2, 1, 0 and
                // passes, while "<a><b><c/>" reaches 3 and is refused.
                if (++depth > limit)
                    return false;

                for (;;)
                {
                    skipSpace();
                    if (p >= end)
                        return true;

                    if (*p == '/' && end - p >= 2 && p[1] == '>')
                    {
                        p += 2;
                        --depth;
                        return true;
                    }

                    if (*p == '>')
                    {
                        ++p;
                        return true;
                    }

                    // An attribute: name, "=", a quoted value.
                    if (! isNameByte (*p))
                        return false;

                    skipName();
                    skipSpace();
                    if (p >= end || *p != '=')
                        return false;

                    ++p;
                    skipSpace();
                    if (p >= end || (*p != '"' && *p != '\''))
                        return false;

                    // Only the same kind of quote ends the value. A "<" or ">" inside it is plain
                    // data and must not reach markup(), or it would change the depth.
                    const auto quote = *p++;
                    while (p < end && *p != quote)
                        if (! (*p == '&' ? entity() : (++p, true)))
                            return false;

                    if (p >= end)
                        return true;

                    ++p;
                }
            }

            // The parser takes any name up to the next ";" as an entity, also across quotes
            // and tags; only the predefined and the numeric ones are read the same way here.
            bool entity()
            {
                ++p;

                for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
                {
                    // Each name includes its ";", so "&amp" without one is refused. Case is
                    // ignored: "&AMP;" passes as well.
                    if (startsWith (name, true))
                    {
                        p += std::strlen (name);
                        return true;
                    }
                }

                if (p >= end || *p != '#')
                    return false;

                ++p;
                const auto hex = p < end && (*p == 'x' || *p == 'X');
                if (hex)
                    ++p;

                int digits = 0;
                while (p < end && isDigit (*p, hex))
                {
                    ++p;
                    ++digits;
                }

                // Needs at least one digit and a closing ";", and bounds the length: "&#x41;" has
                // two hex digits and passes, "&#;" has none and fails.
                if (digits == 0 || digits > (hex ? 8 : 12) || p >= end || *p != ';')
                    return false;

                ++p;
                return true;
            }

            const unsigned char* p;
            const unsigned char* const end;
            const int limit;
            // Elements open at the cursor; never negative.
            int depth = 0;
        };
    }

    bool isShallowEnough (const void* data, size_t sizeInBytes, int maximumDepth)
    {
        // Four bytes of magic number and four of text length come before the text, so a block of
        // eight bytes or fewer has none.
        if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicNumber)
            return true;

        const auto* bytes = static_cast<const unsigned char*> (data);
        // A length of 0x80000000 or more turns negative here and counts as no text.
        const auto count = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
        if (count <= 0)
            return true;

        const auto* text = bytes + 8;
        // The header's length is not relied on beyond the real size: a block of 108 bytes that
        // announces 500 is scanned for 100 bytes at most, and less if a zero byte comes earlier.
        const auto* end = std::find (text, text + std::min (sizeInBytes - 8, (size_t) count), (unsigned char) 0);

        return isUtf8 (text, end) && NestingScan (text, end, maximumDepth).isShallowEnough();
    }

    std::unique_ptr<juce::XmlElement> parseXml (const void* data, size_t sizeInBytes)
    {
        // The size is compared before the cast to int below, which could otherwise turn a huge
        // size negative. The checks run left to right, so the scan never sees a null pointer.
        if (data == nullptr || sizeInBytes > (size_t) std::numeric_limits<int>::max() || ! isShallowEnough (data, sizeInBytes))
            return nullptr;

        return juce::AudioProcessor::getXmlFromBinary (data, (int) sizeInBytes);
    }
}
