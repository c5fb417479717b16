#pragma once
// Reads one MS-NRBF stream into an NrbfDocument. Written for untrusted files: every length and count
// is checked against the bytes that remain and against the limits below, nesting is bounded, and
// references are resolved by index so cycles cannot recurse. A bad stream gives an error result
// naming the offset and the fault; nothing is thrown out of Read.

#include "core/NrbfDocument.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qt {

/// Parses MS-NRBF streams (the .NET binary formatter's format) produced by this game or by .NET.
class NrbfReader {
public:
    /// Bounds that keep a hostile stream from exhausting the stack or memory.
    struct Limits {
        /// Records nested inside the values of other records (inline classes and arrays).
        std::size_t maxDepth = 64;
        /// Member and element slots of all objects together (a null run fills slots with few bytes).
        std::size_t maxValues = std::size_t{1} << 20;
        /// Text copied into objects: strings resolved through references, member names of classes that
        /// share metadata through ClassWithId.
        std::size_t maxTextBytes = std::size_t{64} << 20;
    };

    /// What Read found: the document, or the first fault and where it was.
    struct Result {
        bool ok = false;
        NrbfDocument document;
        std::string error;
        std::size_t errorOffset = 0;
    };

    /// Reads the stream's header, records and MessageEnd; bytes after MessageEnd are ignored.
    static Result Read(std::span<const std::uint8_t> bytes);
    static Result Read(std::span<const std::uint8_t> bytes, const Limits& limits);
};

} // namespace qt
