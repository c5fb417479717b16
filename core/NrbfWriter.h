#pragma once
// Writes an NrbfDocument as one MS-NRBF stream, laid out the way the .NET binary formatter lays it out,
// so that a standard reader of the format reads it back: the root first, every further reference-type
// object after it in the order first referenced, value types inline, class metadata repeated through
// ClassWithId, runs of null elements folded into ObjectNullMultiple records.

#include "core/NrbfDocument.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qt {

/// Serialises object graphs to the MS-NRBF binary format.
class NrbfWriter {
public:
    /// The whole stream: header, records, MessageEnd. The root must be an object, a string or null.
    static std::vector<std::uint8_t> Write(const NrbfDocument& document);

    /// Appends a LengthPrefixedString: the UTF-8 byte count in 7-bit groups, low group first, then the bytes.
    static void AppendLengthPrefixedString(std::vector<std::uint8_t>& out, std::string_view text);
};

} // namespace qt
