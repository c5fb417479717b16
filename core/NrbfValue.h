#pragma once
// Values of an MS-NRBF stream (the .NET binary serialisation format): the type codes the format
// defines, a primitive with its exact bits, and a member or element value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace qt {

/// The format's record type codes (RecordTypeEnumeration).
enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

/// How a member's type is described (BinaryTypeEnumeration).
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The primitive types (PrimitiveTypeEnumeration); 4 is unused by the format.
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// True for the codes that may carry a primitive value (everything but 4, Null and String).
bool IsNrbfValuePrimitive(std::uint8_t code);

/// One primitive value. The bits are kept as read so that a value written back is the same value.
struct NrbfPrimitive {
    NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
    /// Integers (two's complement, sign-extended), bool (0/1), the code point of a Char, the ticks of a
    /// TimeSpan or DateTime, the IEEE bits of a Double or Single.
    std::uint64_t bits = 0;
    /// A Decimal, which the format stores as its text.
    std::string decimalText;

    static NrbfPrimitive Boolean(bool value);
    static NrbfPrimitive Int32(std::int32_t value);
    static NrbfPrimitive Int64(std::int64_t value);
    static NrbfPrimitive Single(float value);
    static NrbfPrimitive Double(double value);

    /// The value of an integral type (Byte … UInt64; UInt64 only below 2^63), else nothing.
    std::optional<std::int64_t> AsInteger() const;
    /// The value of Double or Single, or of an integral type, else nothing.
    std::optional<double> AsDouble() const;
    /// The value as .NET's ToString would write it for integers and booleans ("True"); the shortest
    /// round-trip text for floating point; the text of a Decimal.
    std::string ToText() const;

    bool operator==(const NrbfPrimitive&) const = default;
};

/// Index of an object (class instance or array) in its NrbfDocument.
struct NrbfObjectIndex {
    std::size_t index = 0;
    bool operator==(const NrbfObjectIndex&) const = default;
};

/// A member or array element: null, a primitive, a string, or a reference to an object of the document.
class NrbfValue {
public:
    NrbfValue() = default;
    static NrbfValue Null() { return {}; }
    static NrbfValue Primitive(NrbfPrimitive value);
    static NrbfValue String(std::string value);
    static NrbfValue Object(std::size_t index);

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    /// The primitive, string or object index held, or nullptr when the value is of another kind.
    const NrbfPrimitive* AsPrimitive() const { return std::get_if<NrbfPrimitive>(&value_); }
    const std::string* AsString() const { return std::get_if<std::string>(&value_); }
    const NrbfObjectIndex* AsObject() const { return std::get_if<NrbfObjectIndex>(&value_); }

    bool operator==(const NrbfValue&) const = default;

private:
    std::variant<std::monostate, NrbfPrimitive, std::string, NrbfObjectIndex> value_;
};

} // namespace qt
