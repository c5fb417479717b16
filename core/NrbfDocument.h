#pragma once
// An MS-NRBF object graph: the objects of one stream and its root. The reader fills it, the writer
// serialises it. Objects refer to each other by index, so a stream with reference cycles is held
// without ownership cycles; whoever walks the graph decides how deep it goes.

#include "core/NrbfValue.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qt {

/// The declared type of a member or of array elements (BinaryTypeEnumeration plus its additional info).
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    /// For Primitive and PrimitiveArray.
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;
    /// For SystemClass and Class: the type name.
    std::string className;
    /// For Class: the library (assembly) name that holds the type.
    std::string libraryName;

    static NrbfMemberType Primitive(NrbfPrimitiveType type);
    static NrbfMemberType String();
    static NrbfMemberType Object();
    static NrbfMemberType SystemClass(std::string name);
    static NrbfMemberType Class(std::string name, std::string library);
    static NrbfMemberType ObjectArray();
    static NrbfMemberType StringArray();
    static NrbfMemberType PrimitiveArray(NrbfPrimitiveType type);

    bool operator==(const NrbfMemberType&) const = default;
};

/// A class instance: its type, its members in stream order and their values.
struct NrbfClass {
    std::string name;
    /// Empty for the system library (the format's SystemClass records).
    std::string libraryName;
    /// Written inline where it is used instead of by reference (a .NET value type).
    bool isValueType = false;
    /// False when the stream carried no member types (ClassWithMembers, SystemClassWithMembers).
    bool hasMemberTypes = true;
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;
    std::vector<NrbfValue> memberValues;

    /// Appends one member.
    void Add(std::string memberName, NrbfMemberType type, NrbfValue value);
    /// The value of the member of that name, or nullptr.
    const NrbfValue* Find(std::string_view memberName) const;
};

/// An array; multi-dimensional arrays keep their elements in row-major order.
struct NrbfArray {
    enum class Shape : std::uint8_t { Single, Jagged, Rectangular };
    Shape shape = Shape::Single;
    NrbfMemberType elementType = NrbfMemberType::Object();
    std::vector<std::int32_t> lengths;
    /// Empty unless the stream gave lower bounds (the offset array kinds).
    std::vector<std::int32_t> lowerBounds;
    std::vector<NrbfValue> elements;
};

/// The objects of one stream and its root value.
struct NrbfDocument {
    std::vector<std::variant<NrbfClass, NrbfArray>> objects;
    NrbfValue root;

    /// Adds an object and returns a value referring to it.
    NrbfValue Add(NrbfClass object);
    NrbfValue Add(NrbfArray array);

    /// The class or array a value refers to, or nullptr when it refers to none or to the other kind.
    const NrbfClass* ClassOf(const NrbfValue& value) const;
    const NrbfArray* ArrayOf(const NrbfValue& value) const;
    NrbfClass* ClassOf(const NrbfValue& value);
};

} // namespace qt
