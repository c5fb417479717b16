/*
 * Builds member types and keeps the objects of a document in one list, where values refer to them
 * by index. Add stores a class or an array and returns its reference; ClassOf and ArrayOf turn a
 * reference back into a pointer. Because references are indexes, they stay valid while the list
 * grows, but the pointers may not, so look them up again after an Add.
 */
#include "core/NrbfDocument.h"

namespace qt {

NrbfMemberType NrbfMemberType::Primitive(NrbfPrimitiveType type) {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::Primitive;
    result.primitiveType = type;
    return result;
}

NrbfMemberType NrbfMemberType::String() {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::String;
    return result;
}

// Relies on a default-constructed type meaning Object.
NrbfMemberType NrbfMemberType::Object() { return {}; }

NrbfMemberType NrbfMemberType::SystemClass(std::string name) {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::SystemClass;
    result.className = std::move(name);
    return result;
}

NrbfMemberType NrbfMemberType::Class(std::string name, std::string library) {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::Class;
    result.className = std::move(name);
    result.libraryName = std::move(library);
    return result;
}

NrbfMemberType NrbfMemberType::ObjectArray() {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::ObjectArray;
    return result;
}

NrbfMemberType NrbfMemberType::StringArray() {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::StringArray;
    return result;
}

NrbfMemberType NrbfMemberType::PrimitiveArray(NrbfPrimitiveType type) {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::PrimitiveArray;
    result.primitiveType = type;
    return result;
}

// Name, type and value of a member share one index across three lists, so the three must grow
// together.
void NrbfClass::Add(std::string memberName, NrbfMemberType type, NrbfValue value) {
    memberNames.push_back(std::move(memberName));
    memberTypes.push_back(std::move(type));
    memberValues.push_back(std::move(value));
}

// The bound covers both lists, so a name without a value is not found; of equal names the first
// wins.
const NrbfValue* NrbfClass::Find(std::string_view memberName) const {
    for (std::size_t i = 0; i < memberNames.size() && i < memberValues.size(); ++i)
        if (memberNames[i] == memberName) return &memberValues[i];
    return nullptr;
}

NrbfValue NrbfDocument::Add(NrbfClass object) {
    objects.emplace_back(std::move(object));
    return NrbfValue::Object(objects.size() - 1);
}

NrbfValue NrbfDocument::Add(NrbfArray array) {
    objects.emplace_back(std::move(array));
    return NrbfValue::Object(objects.size() - 1);
}

// nullptr covers three cases: the value is no object reference, its index lies past the list, or
// the object there is an array.
const NrbfClass* NrbfDocument::ClassOf(const NrbfValue& value) const {
    const NrbfObjectIndex* object = value.AsObject();
    if (!object || object->index >= objects.size()) return nullptr;
    return std::get_if<NrbfClass>(&objects[object->index]);
}

// The same lookup for a document that may be changed, so the class can be edited in place.
NrbfClass* NrbfDocument::ClassOf(const NrbfValue& value) {
    const NrbfObjectIndex* object = value.AsObject();
    if (!object || object->index >= objects.size()) return nullptr;
    return std::get_if<NrbfClass>(&objects[object->index]);
}

const NrbfArray* NrbfDocument::ArrayOf(const NrbfValue& value) const {
    const NrbfObjectIndex* object = value.AsObject();
    if (!object || object->index >= objects.size()) return nullptr;
    return std::get_if<NrbfArray>(&objects[object->index]);
}

} // namespace qt
