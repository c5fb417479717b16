/*
 * Builds, converts and prints primitive and member values. A primitive other than a Decimal is
 * reduced to a 64-bit pattern plus a type tag: the factories encode into that pattern, and
 * AsInteger, AsDouble and ToText choose the decoding from the tag, so tag and pattern must agree.
 * The NrbfValue factories at the end select which alternative of the variant is held.
 */
#include "core/NrbfValue.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace qt {

bool IsNrbfValuePrimitive(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

NrbfPrimitive NrbfPrimitive::Boolean(bool value) {
    return {NrbfPrimitiveType::Boolean, value ? 1u : 0u, {}};
}

NrbfPrimitive NrbfPrimitive::Int32(std::int32_t value) {
    // Widening through int64_t copies the sign into the upper half, so -1 becomes 64 one bits and
    // AsInteger reads -1 back; widening through uint32_t would give 4294967295.
    return {NrbfPrimitiveType::Int32, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)), {}};
}

NrbfPrimitive NrbfPrimitive::Int64(std::int64_t value) {
    return {NrbfPrimitiveType::Int64, static_cast<std::uint64_t>(value), {}};
}

NrbfPrimitive NrbfPrimitive::Single(float value) {
    // The pattern occupies the low 32 bits, so decoding narrows to uint32_t before the bit cast.
    return {NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(value), {}};
}

NrbfPrimitive NrbfPrimitive::Double(double value) {
    return {NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(value), {}};
}

std::optional<std::int64_t> NrbfPrimitive::AsInteger() const {
    switch (type) {
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Int64:
        return static_cast<std::int64_t>(bits);
    case NrbfPrimitiveType::UInt64:
        // From 2^63 up the cast would turn the value negative, so nothing is returned instead.
        if (bits > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(bits);
    default:
        return std::nullopt;
    }
}

std::optional<double> NrbfPrimitive::AsDouble() const {
    if (type == NrbfPrimitiveType::Double) return std::bit_cast<double>(bits);
    if (type == NrbfPrimitiveType::Single) return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    // Handled before AsInteger, which returns nothing for the upper half of the UInt64 range.
    if (type == NrbfPrimitiveType::UInt64) return static_cast<double>(bits);
    if (auto integer = AsInteger()) return static_cast<double>(*integer);
    return std::nullopt;
}

namespace {

std::string ShortestText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ShortestText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Chooses one to four bytes by the size of the code point and puts six bits in each continuation
// byte. U+20AC is below 0x10000, so it becomes E2 82 AC.
std::string Utf8(std::uint32_t codePoint) {
    std::string out;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

} // namespace

std::string NrbfPrimitive::ToText() const {
    switch (type) {
    case NrbfPrimitiveType::Boolean:
        return bits ? "True" : "False";
    case NrbfPrimitiveType::Char:
        return Utf8(static_cast<std::uint32_t>(bits));
    case NrbfPrimitiveType::Decimal:
        return decimalText;
    case NrbfPrimitiveType::Double:
        return ShortestText(std::bit_cast<double>(bits));
    case NrbfPrimitiveType::Single:
        return ShortestText(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    case NrbfPrimitiveType::UInt64:
        // Printed unsigned, so values from 2^63 up do not come out negative.
        return std::to_string(bits);
    default:
        // The sign-extended pattern prints correctly for the signed and the narrower unsigned
        // types; TimeSpan and DateTime also land here and print as a plain number.
        return std::to_string(static_cast<std::int64_t>(bits));
    }
}

NrbfValue NrbfValue::Primitive(NrbfPrimitive value) {
    NrbfValue result;
    result.value_ = std::move(value);
    return result;
}

NrbfValue NrbfValue::String(std::string value) {
    NrbfValue result;
    result.value_ = std::move(value);
    return result;
}

NrbfValue NrbfValue::Object(std::size_t index) {
    NrbfValue result;
    result.value_ = NrbfObjectIndex{index};
    return result;
}

} // namespace qt
