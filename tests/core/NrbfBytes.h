#pragma once
// Hand-built MS-NRBF streams for tests: each call appends one field of a record layout, so a test
// spells a stream field by field, in the order the format lays them out.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qt::test {

class NrbfBytes {
public:
    NrbfBytes& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    NrbfBytes& I16(std::int16_t value) { return Le(static_cast<std::uint16_t>(value), 2); }
    NrbfBytes& I32(std::int32_t value) { return Le(static_cast<std::uint32_t>(value), 4); }
    NrbfBytes& I64(std::int64_t value) { return Le(static_cast<std::uint64_t>(value), 8); }
    NrbfBytes& F32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return Le(bits, 4);
    }
    NrbfBytes& F64(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        return Le(bits, 8);
    }
    /// LengthPrefixedString: 7-bit groups of the byte length, then the UTF-8 bytes.
    NrbfBytes& Str(const std::string& text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            bytes.push_back(length ? group | 0x80 : group);
        } while (length);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    NrbfBytes& Raw(std::initializer_list<std::uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }

    /// SerializationHeaderRecord: RecordTypeEnum 0, RootId, HeaderId -1, MajorVersion 1, MinorVersion 0.
    NrbfBytes& Header(std::int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    /// BinaryLibrary: RecordTypeEnum 12, LibraryId, LibraryName.
    NrbfBytes& Library(std::int32_t id, const std::string& name) { return U8(12).I32(id).Str(name); }
    /// BinaryObjectString: RecordTypeEnum 6, ObjectId, Value.
    NrbfBytes& String(std::int32_t id, const std::string& text) { return U8(6).I32(id).Str(text); }
    /// MemberReference: RecordTypeEnum 9, IdRef.
    NrbfBytes& Reference(std::int32_t id) { return U8(9).I32(id); }
    /// MemberPrimitiveTyped Int32: RecordTypeEnum 8, PrimitiveTypeEnum 8, Value.
    NrbfBytes& BoxedInt32(std::int32_t value) { return U8(8).U8(8).I32(value); }
    NrbfBytes& Null() { return U8(10); }
    NrbfBytes& End() { return U8(11); }

    std::vector<std::uint8_t> bytes;

private:
    NrbfBytes& Le(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
};

} // namespace qt::test
