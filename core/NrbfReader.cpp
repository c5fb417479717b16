/*
 * Turns the bytes of one MS-NRBF stream into an NrbfDocument in a single forward pass. ReadStream
 * checks the header, then dispatches top-level records; class and array records read their slots
 * through ReadValue, which calls back into them for nested records. These methods share one
 * cursor, the id tables and two running budgets. A MemberReference is only noted during the pass,
 * and Resolve fills those slots at MessageEnd, when the ids are known. Format errors travel as a
 * Fault exception up to Run, which turns them into an error result.
 */
#include "core/NrbfReader.h"

#include <unordered_map>
#include <utility>

namespace qt {

namespace {

// Thrown by Fail and FailAt and caught in Run, so the recursive readers need no error returns of
// their own.
struct Fault {
    std::size_t offset;
    std::string message;
};

// Used only for error messages. The table is indexed by the record type byte, so its order must
// follow the format's numbering; 21 and 22 lie beyond its 18 entries and are handled apart.
const char* RecordName(std::uint8_t type) {
    static const char* const names[] = {"SerializedStreamHeader",
                                        "ClassWithId",
                                        "SystemClassWithMembers",
                                        "ClassWithMembers",
                                        "SystemClassWithMembersAndTypes",
                                        "ClassWithMembersAndTypes",
                                        "BinaryObjectString",
                                        "BinaryArray",
                                        "MemberPrimitiveTyped",
                                        "MemberReference",
                                        "ObjectNull",
                                        "MessageEnd",
                                        "BinaryLibrary",
                                        "ObjectNullMultiple256",
                                        "ObjectNullMultiple",
                                        "ArraySinglePrimitive",
                                        "ArraySingleObject",
                                        "ArraySingleString"};
    if (type < std::size(names)) return names[type];
    if (type == 21) return "MethodCall";
    if (type == 22) return "MethodReturn";
    return "unknown";
}

// What a class record's metadata says, kept apart from the objects so that a ClassWithId inside the
// members of its own metadata record still finds it.
struct ClassMeta {
    std::string name;
    std::string libraryName;
    bool hasMemberTypes = false;
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;
    // Combined length of the class name, member names and type names. A ClassWithId record is
    // charged this much, because it copies all that text while taking only a few bytes of stream.
    std::size_t textSize = 0;
};

// A slot that held a MemberReference, filled once every record has been read (references may point
// forward).
struct Fixup {
    std::size_t object;
    // Index into memberValues for a class or into elements for an array.
    std::size_t slot;
    std::int32_t id;
    // Where reading of the slot began, kept so that a dangling reference found after the pass can
    // still be reported at its place.
    std::size_t offset;
};

// What an object id stands for: a string record or an object of the document.
struct Entry {
    bool isString;
    // Index into strings_ when isString is set, otherwise into document_.objects.
    std::size_t index;
};

// One value record as read: a value, a reference still to resolve, or a run of nulls.
struct SlotValue {
    NrbfValue value;
    bool isReference = false;
    std::int32_t referenceId = 0;
    // Zero for a value or a reference, 1 for ObjectNull, more for a run. ReadArray advances by
    // this number; ReadClass ignores it, since a member can only get a single null.
    std::size_t nulls = 0;
};

// Holds the state of one parse. The tables and budgets are never reset, so an instance serves for
// one Run.
class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const NrbfReader::Limits& limits)
        : bytes_(bytes), limits_(limits) {}

    NrbfReader::Result Run() {
        NrbfReader::Result result;
        try {
            ReadStream();
            result.ok = true;
            // The document is handed over only after the whole stream was read and resolved; on a
            // fault the result keeps its empty document instead of a half-filled one.
            result.document = std::move(document_);
        } catch (const Fault& fault) {
            result.error = fault.message;
            result.errorOffset = fault.offset;
        }
        return result;
    }

private:
    // ---- bytes ------------------------------------------------------------------------------------

    [[noreturn]] void Fail(std::string message) const { throw Fault{position_, std::move(message)}; }
    // For faults noticed after the cursor has moved on: callers pass the start of the record or
    // field at fault, while Fail reports the current position.
    [[noreturn]] void FailAt(std::size_t offset, std::string message) const {
        throw Fault{offset, std::move(message)};
    }

    // Cannot wrap, because position_ never passes the end: Need runs before each advance.
    std::size_t Remaining() const { return bytes_.size() - position_; }

    void Need(std::size_t count, const char* what) const {
        // Comparing with what is left, instead of adding count to position_, keeps a huge count
        // from overflowing the sum.
        if (count > Remaining())
            Fail(std::string("stream ends inside ") + what + " (needs " + std::to_string(count) + " bytes, " +
                 std::to_string(Remaining()) + " left)");
    }

    std::uint8_t Byte(const char* what) {
        Need(1, what);
        return bytes_[position_++];
    }

    // Reads a little-endian number of up to 8 bytes: 0x34 0x12 gives 0x34 | 0x12 << 8 = 0x1234.
    // The result is zero-extended, so signed callers must narrow and widen it themselves.
    std::uint64_t Bits(int count, const char* what) {
        Need(static_cast<std::size_t>(count), what);
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) value |= std::uint64_t{bytes_[position_++]} << (8 * i);
        return value;
    }

    std::int32_t Int32(const char* what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4, what)));
    }

    // An Int32 that must not be negative. Callers convert the result to size_t, where a negative
    // number would become an enormous one.
    std::int32_t Count(const char* what) {
        std::int32_t count = Int32(what);
        if (count < 0) Fail(std::string(what) + " is negative (" + std::to_string(count) + ")");
        return count;
    }

    // The length comes first in groups of 7 bits, lowest group first, with the top bit of each
    // byte saying that another follows. Bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
    std::string LengthPrefixedString(const char* what) {
        std::size_t start = position_;
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            std::uint8_t byte = Byte(what);
            // Four groups supply 28 bits, so the fifth byte may add only 3. The test also rejects
            // a continuation bit there, which ends the loop after five bytes at the latest.
            if (group == 4 && byte > 0x07)
                FailAt(start, std::string("length of ") + what + " does not fit in 31 bits");
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
            if (!(byte & 0x80)) break;
        }
        // Checked before the string is built, so a false length cannot cause a large allocation.
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return text;
    }

    void ChargeText(std::size_t size, std::size_t offset) {
        // textCopied_ never exceeds the limit, so the subtraction cannot wrap, whereas adding size
        // first could overflow.
        if (size > limits_.maxTextBytes - textCopied_)
            FailAt(offset, "stream copies more than " + std::to_string(limits_.maxTextBytes) + " bytes of text");
        textCopied_ += size;
    }

    // Takes slots from the budget shared by all objects of the stream. Call it before allocating
    // the slots, as it is what bounds that allocation.
    void Charge(std::size_t slots) {
        if (slots > limits_.maxValues - valuesUsed_)
            Fail("stream asks for more than " + std::to_string(limits_.maxValues) + " member and element slots");
        valuesUsed_ += slots;
    }

    // ---- primitives -------------------------------------------------------------------------------

    NrbfPrimitiveType PrimitiveType(const char* what) {
        std::uint8_t code = Byte(what);
        // The byte is already consumed when it is checked, hence position_ - 1 in the error.
        if (!IsNrbfValuePrimitive(code))
            FailAt(position_ - 1, std::string(what) + " " + std::to_string(code) + " is not a primitive value type");
        return static_cast<NrbfPrimitiveType>(code);
    }

    // Reads the bare value with no type byte in front; the caller knows the type from member
    // types, the array header or a MemberPrimitiveTyped record. Everything but Decimal ends up in
    // the 64 bits of value.bits.
    NrbfPrimitive Primitive(NrbfPrimitiveType type) {
        NrbfPrimitive value;
        value.type = type;
        switch (type) {
        case NrbfPrimitiveType::Boolean: {
            std::uint8_t byte = Byte("a Boolean");
            if (byte > 1) FailAt(position_ - 1, "Boolean byte " + std::to_string(byte) + " is neither 0 nor 1");
            value.bits = byte;
            break;
        }
        case NrbfPrimitiveType::Byte:
            value.bits = Bits(1, "a Byte");
            break;
        case NrbfPrimitiveType::SByte:
            // Signed types are sign-extended to 64 bits: the SByte byte 0xFF is stored as
            // 0xFFFFFFFFFFFFFFFF, while a Byte 0xFF stays 255.
            value.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(Bits(1, "an SByte"))));
            break;
        case NrbfPrimitiveType::Int16:
            value.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int16_t>(Bits(2, "an Int16"))));
            break;
        case NrbfPrimitiveType::UInt16:
            value.bits = Bits(2, "a UInt16");
            break;
        case NrbfPrimitiveType::Int32:
            value.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(Bits(4, "an Int32"))));
            break;
        case NrbfPrimitiveType::UInt32:
        // A Single keeps its raw bit pattern in the low 32 bits; it is not converted to a number
        // here.
        case NrbfPrimitiveType::Single:
            value.bits = Bits(4, "a 32-bit value");
            break;
        case NrbfPrimitiveType::Char:
            value.bits = Char();
            break;
        case NrbfPrimitiveType::Decimal:
            // Decimal travels as text in the stream and is kept as text, so no digits are lost to
            // a conversion.
            value.decimalText = LengthPrefixedString("a Decimal");
            break;
        default: // Double, Int64, UInt64, TimeSpan, DateTime
            value.bits = Bits(8, "a 64-bit value");
            break;
        }
        return value;
    }

    // A Char is one UTF-8 encoded character.
    std::uint32_t Char() {
        std::size_t start = position_;
        std::uint8_t lead = Byte("a Char");
        // The number of leading one bits in the first byte gives the continuation bytes that
        // follow; -1 marks a byte that cannot start a character.
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0) FailAt(start, "Char does not start with a UTF-8 lead byte");
        // The mask strips the length marker from the lead byte. For 0xE2 0x82 0xAC, extra is 2 and
        // the mask 0x0F, leaving 2; the two following bytes then give 130 and 8364, which is
        // U+20AC.
        std::uint32_t codePoint = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            std::uint8_t next = Byte("a Char");
            if ((next & 0xC0) != 0x80) FailAt(start, "Char is not valid UTF-8");
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        return codePoint;
    }

    // ---- type information -------------------------------------------------------------------------

    const std::string& Library(std::int32_t id) {
        // A library must be declared before the first record that uses it. Callers have just read
        // the id, so it occupies the 4 bytes before position_.
        auto found = libraries_.find(id);
        if (found == libraries_.end())
            FailAt(position_ - 4, "library id " + std::to_string(id) + " was not declared by a BinaryLibrary record");
        return found->second;
    }

    void ReadLibrary() {
        std::size_t start = position_;
        std::int32_t id = Int32("BinaryLibrary");
        std::string name = LengthPrefixedString("a library name");
        // emplace leaves an existing entry alone and reports it, so a second declaration is an
        // error and not a silent replacement.
        if (!libraries_.emplace(id, std::move(name)).second)
            FailAt(start, "library id " + std::to_string(id) + " is declared twice");
    }

    NrbfBinaryType BinaryType() {
        std::uint8_t code = Byte("member types");
        // PrimitiveArray is taken as the highest code. The check must come before the cast, since
        // later code switches on the enum.
        if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
            FailAt(position_ - 1, "binary type " + std::to_string(code) + " is not defined");
        return static_cast<NrbfBinaryType>(code);
    }

    // Reads what follows the binary type code, so type.binaryType must already be set. Kinds
    // handled by the default branch have no further bytes, and reading any for them would shift
    // the rest of the stream.
    void AdditionalInfo(NrbfMemberType& type) {
        switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            type.primitiveType = PrimitiveType("primitive type");
            break;
        case NrbfBinaryType::SystemClass:
            type.className = LengthPrefixedString("a system class name");
            break;
        case NrbfBinaryType::Class:
            type.className = LengthPrefixedString("a class name");
            type.libraryName = Library(Int32("a library id"));
            break;
        default:
            break;
        }
    }

    // ---- ids --------------------------------------------------------------------------------------

    void Register(std::int32_t id, Entry entry, std::size_t offset, bool inlineValue) {
        // A value type written inline is never referenced; .NET may not give it a unique id.
        if (inlineValue && id <= 0) return;
        // Strings, classes and arrays share this one id space, so a string and an object cannot
        // have the same id either.
        if (!ids_.emplace(id, entry).second) FailAt(offset, "object id " + std::to_string(id) + " is used twice");
    }

    // ---- records ----------------------------------------------------------------------------------

    void ReadStream() {
        // The header is 17 bytes: the record type at offset 0, then four Int32 values at 1, 5, 9
        // and 13. The fixed error offsets 0 and 9 here, and 1 in Resolve, come from this layout.
        std::uint8_t first = Byte("the header");
        if (first != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader))
            FailAt(0, "not an MS-NRBF stream: it starts with byte " + std::to_string(first) +
                          ", not the header record (0)");
        std::int32_t rootId = Int32("the header");
        Int32("the header"); // HeaderId
        std::int32_t major = Int32("the header");
        std::int32_t minor = Int32("the header");
        if (major != 1 || minor != 0)
            FailAt(9, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");

        for (;;) {
            if (Remaining() == 0) Fail("stream ends before its MessageEnd record");
            std::size_t start = position_;
            std::uint8_t type = Byte("a record");
            switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::MessageEnd:
                // References can be resolved only now, as a target may be any record up to this
                // point. Returning here leaves later bytes unread.
                Resolve(rootId);
                return;
            case NrbfRecordType::BinaryLibrary:
                ReadLibrary();
                break;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                // Depth starts at 0 and the object is not an inline value. The returned index is
                // not needed, because other records reach the object through its id.
                ReadClass(static_cast<NrbfRecordType>(type), 0, false, start);
                break;
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                ReadArray(static_cast<NrbfRecordType>(type), 0, start);
                break;
            case NrbfRecordType::BinaryObjectString:
                // The returned value is dropped; the text stays in strings_ for references to
                // find.
                ReadString(start);
                break;
            default:
                FailAt(start, std::string("record type ") + std::to_string(type) + " (" + RecordName(type) +
                                  ") cannot stand at the top level of a stream");
            }
        }
    }

    // Strings do not become objects of the document. One copy goes to strings_ for later
    // references and the other is returned to the slot where the record stood.
    NrbfValue ReadString(std::size_t start) {
        std::int32_t id = Int32("BinaryObjectString");
        std::string text = LengthPrefixedString("a string");
        Register(id, Entry{true, strings_.size()}, start, false);
        strings_.push_back(text);
        return NrbfValue::String(std::move(text));
    }

    // Reads one class record and its member values and returns its index in document_.objects.
    // Names and types come from the record itself or, for ClassWithId, from an earlier one.
    std::size_t ReadClass(NrbfRecordType type, std::size_t depth, bool inlineValue, std::size_t start) {
        // Each nested record is read by a recursive call, so this bounds the stack. With a limit
        // of 64, depth 64 still passes and 65 fails.
        if (depth > limits_.maxDepth) FailAt(start, "records nest deeper than " + std::to_string(limits_.maxDepth));
        std::int32_t objectId = Int32("a class record");
        ClassMeta meta;
        if (type == NrbfRecordType::ClassWithId) {
            std::int32_t metadataId = Int32("ClassWithId");
            auto found = metadata_.find(metadataId);
            if (found == metadata_.end())
                FailAt(start, "ClassWithId refers to metadata id " + std::to_string(metadataId) +
                                  ", which no earlier class record has");
            // Copied out because the insertion on the next line may rehash metadata_ and
            // invalidate the iterator.
            const std::size_t metaIndex = found->second;
            // The new object's id also leads to the shared metadata, so a later ClassWithId may
            // name this object instead of the first one.
            metadata_[objectId] = metaIndex;
            // Both budgets are charged before the copy below, so a stream of tiny ClassWithId
            // records is stopped before it can use up memory.
            Charge(metas_[metaIndex].memberNames.size());
            ChargeText(metas_[metaIndex].textSize, start);
            meta = metas_[metaIndex];
        } else {
            meta.name = LengthPrefixedString("a class name");
            std::int32_t count = Count("member count");
            // Each member name takes at least its one length byte, so a count above the bytes left
            // is false. This comes before reserve allocates for it.
            if (static_cast<std::size_t>(count) > Remaining())
                Fail("member count " + std::to_string(count) + " is more than the stream can hold");
            Charge(static_cast<std::size_t>(count));
            meta.memberNames.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) meta.memberNames.push_back(LengthPrefixedString("a member name"));
            meta.hasMemberTypes = type == NrbfRecordType::ClassWithMembersAndTypes ||
                                  type == NrbfRecordType::SystemClassWithMembersAndTypes;
            if (meta.hasMemberTypes) {
                meta.memberTypes.resize(static_cast<std::size_t>(count));
                // The format stores the type codes of all members first and their additional info
                // afterwards, so the two loops cannot be merged.
                for (NrbfMemberType& each : meta.memberTypes) each.binaryType = BinaryType();
                for (NrbfMemberType& each : meta.memberTypes) AdditionalInfo(each);
            }
            // The library id follows the member types, so it can be read only here. System classes
            // have none and keep an empty libraryName.
            if (type == NrbfRecordType::ClassWithMembers || type == NrbfRecordType::ClassWithMembersAndTypes)
                meta.libraryName = Library(Int32("a library id"));
            meta.textSize = meta.name.size();
            for (const std::string& name : meta.memberNames) meta.textSize += name.size();
            for (const NrbfMemberType& each : meta.memberTypes)
                meta.textSize += each.className.size() + each.libraryName.size();
            // Recorded before the members are read, so that nested records can already refer to
            // this metadata. metas_ gets a copy because meta is moved from below.
            metadata_[objectId] = metas_.size();
            metas_.push_back(meta);
        }

        // A placeholder reserves the index before the members are read, since nested records
        // append objects of their own. The class is built in a local variable and moved in at the
        // end, because those appends may reallocate the vector and invalidate a reference into it.
        const std::size_t index = document_.objects.size();
        document_.objects.emplace_back(NrbfClass{});
        Register(objectId, Entry{false, index}, start, inlineValue);

        NrbfClass object;
        object.name = std::move(meta.name);
        object.libraryName = std::move(meta.libraryName);
        object.isValueType = inlineValue;
        object.hasMemberTypes = meta.hasMemberTypes;
        object.memberNames = std::move(meta.memberNames);
        object.memberTypes = std::move(meta.memberTypes);
        const std::size_t count = object.memberNames.size();
        object.memberValues.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Members declared Primitive are stored as bare bytes without a record type. Without
            // member types every member is a full record, and primitives arrive as
            // MemberPrimitiveTyped.
            if (object.hasMemberTypes && object.memberTypes[i].binaryType == NrbfBinaryType::Primitive) {
                object.memberValues[i] = NrbfValue::Primitive(Primitive(object.memberTypes[i].primitiveType));
                continue;
            }
            std::size_t at = position_;
            SlotValue slot = ReadValue(depth, 1, false);
            if (slot.isReference)
                fixups_.push_back(Fixup{index, i, slot.referenceId, at});
            else
                object.memberValues[i] = std::move(slot.value);
        }
        document_.objects[index] = std::move(object);
        return index;
    }

    // Reads one array record with its elements and returns its index in document_.objects. The
    // header differs by record type, but both branches must leave total and the element type set
    // for the common part below.
    std::size_t ReadArray(NrbfRecordType type, std::size_t depth, std::size_t start) {
        if (depth > limits_.maxDepth) FailAt(start, "records nest deeper than " + std::to_string(limits_.maxDepth));
        NrbfArray array;
        std::int32_t objectId = Int32("an array record");
        std::size_t total = 0;
        if (type == NrbfRecordType::BinaryArray) {
            std::uint8_t kind = Byte("BinaryArray");
            if (kind > 5) FailAt(position_ - 1, "array kind " + std::to_string(kind) + " is not defined");
            // Kinds 3 to 5 are kinds 0 to 2 with lower bounds added, so kind 4 becomes 4 % 3 = 1,
            // Jagged.
            array.shape = static_cast<NrbfArray::Shape>(kind % 3);
            std::int32_t rank = Int32("BinaryArray");
            if (rank < 1 || rank > 32) FailAt(position_ - 4, "array rank " + std::to_string(rank) + " is out of range");
            total = 1;
            for (std::int32_t i = 0; i < rank; ++i) {
                std::int32_t length = Count("array length");
                array.lengths.push_back(length);
                // Multiplies the lengths without overflow by sticking at maxValues + 1, which
                // Charge then refuses. With a limit of 1048576 and lengths 2048 and 1024, the
                // second step finds 2048 > 1048576 / 1024 = 1024 and gives 1048577. The zero test
                // comes first to avoid dividing by zero, and a zero length makes the whole array
                // empty.
                total = length == 0 || total == 0 ? 0 : total > limits_.maxValues / length ? limits_.maxValues + 1
                                                                                           : total * length;
            }
            if (kind >= 3)
                for (std::int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(Int32("array lower bound"));
            array.elementType.binaryType = BinaryType();
            AdditionalInfo(array.elementType);
        } else {
            std::int32_t length = Count("array length");
            array.lengths.push_back(length);
            total = static_cast<std::size_t>(length);
            // ArraySingleObject needs no branch, as NrbfArray starts with Object as its element
            // type.
            if (type == NrbfRecordType::ArraySinglePrimitive) {
                array.elementType = NrbfMemberType::Primitive(PrimitiveType("array element type"));
            } else if (type == NrbfRecordType::ArraySingleString) {
                array.elementType = NrbfMemberType::String();
            }
        }
        const bool primitive = array.elementType.binaryType == NrbfBinaryType::Primitive;
        // Every primitive element takes at least one byte; other elements may come as null runs.
        if (primitive && total > Remaining())
            Fail("array of " + std::to_string(total) + " primitives is longer than the rest of the stream");
        // Must precede the resize below. For non-primitive arrays this is the only bound on total,
        // since a few bytes of null run can stand for many elements.
        Charge(total);

        // The index is reserved before the elements are read, for the same reason as in ReadClass.
        const std::size_t index = document_.objects.size();
        document_.objects.emplace_back(NrbfArray{});
        Register(objectId, Entry{false, index}, start, false);

        array.elements.resize(total);
        // The loop has no increment of its own because one record can cover several elements. In
        // an array of 5, a string followed by a null run of 3 moves i from 0 to 1 to 4, leaving
        // one element to read.
        for (std::size_t i = 0; i < total;) {
            if (primitive) {
                array.elements[i++] = NrbfValue::Primitive(Primitive(array.elementType.primitiveType));
                continue;
            }
            std::size_t at = position_;
            SlotValue slot = ReadValue(depth, total - i, true);
            if (slot.nulls > 0) {
                // ReadValue has checked that the run fits the elements left, so i cannot pass
                // total. The skipped elements keep the default value from resize.
                i += slot.nulls;
            } else {
                if (slot.isReference)
                    fixups_.push_back(Fixup{index, i, slot.referenceId, at});
                else
                    array.elements[i] = std::move(slot.value);
                ++i;
            }
        }
        document_.objects[index] = std::move(array);
        return index;
    }

    // One value record: a member that is not a primitive, or an element of a non-primitive array.
    SlotValue ReadValue(std::size_t depth, std::size_t slotsLeft, bool nullRunAllowed) {
        // Library declarations may stand in front of a value without filling the slot, so they are
        // read and the loop goes on to the next record.
        for (;;) {
            std::size_t start = position_;
            std::uint8_t type = Byte("a value record");
            SlotValue slot;
            switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case NrbfRecordType::ObjectNull:
                slot.nulls = 1;
                return slot;
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple: {
                // The two run records differ only in the width of their count: one byte or a
                // non-negative Int32.
                std::size_t count = type == static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256)
                                        ? Byte("ObjectNullMultiple256")
                                        : static_cast<std::size_t>(Count("null count"));
                if (!nullRunAllowed) FailAt(start, "a run of nulls stands for a class member");
                // An empty run is refused because ReadArray takes nulls == 0 to mean that a value
                // or reference was read.
                if (count == 0 || count > slotsLeft)
                    FailAt(start, "null run of " + std::to_string(count) + " does not fit the " +
                                      std::to_string(slotsLeft) + " elements left");
                slot.nulls = count;
                return slot;
            }
            case NrbfRecordType::MemberReference:
                // The id is not looked up here, so a reference to an unknown object shows up only
                // in Resolve.
                slot.isReference = true;
                slot.referenceId = Int32("MemberReference");
                return slot;
            case NrbfRecordType::BinaryObjectString:
                slot.value = ReadString(start);
                return slot;
            case NrbfRecordType::MemberPrimitiveTyped:
                slot.value = NrbfValue::Primitive(Primitive(PrimitiveType("MemberPrimitiveTyped")));
                return slot;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                // A class standing directly in a slot is marked as a value type. Passing depth + 1
                // is what makes the nesting limit work.
                slot.value = NrbfValue::Object(ReadClass(static_cast<NrbfRecordType>(type), depth + 1, true, start));
                return slot;
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                slot.value = NrbfValue::Object(ReadArray(static_cast<NrbfRecordType>(type), depth + 1, start));
                return slot;
            default:
                FailAt(start, std::string("record type ") + std::to_string(type) + " (" + RecordName(type) +
                                  ") cannot stand for a value");
            }
        }
    }

    // Objects are returned by index and so stay shared, even in a cycle. Strings are copied for
    // each reference, and the copy is charged first: if nothing else used the default budget of 64
    // MiB, a 1 MiB string could be referenced 64 times, but not 65.
    NrbfValue Lookup(std::int32_t id, std::size_t offset) {
        auto found = ids_.find(id);
        if (found == ids_.end())
            FailAt(offset, "reference to object id " + std::to_string(id) + ", which the stream does not hold");
        if (!found->second.isString) return NrbfValue::Object(found->second.index);
        const std::string& text = strings_[found->second.index];
        ChargeText(text.size(), offset);
        return NrbfValue::String(text);
    }

    // Fills the noted slots in one flat loop. It follows no references from object to object, so
    // cycles cost nothing extra.
    void Resolve(std::int32_t rootId) {
        for (const Fixup& fixup : fixups_) {
            NrbfValue value = Lookup(fixup.id, fixup.offset);
            auto& object = document_.objects[fixup.object];
            // A fixup does not record the kind of its object; the variant tells whether the slot
            // lies in memberValues or in elements.
            if (auto* asClass = std::get_if<NrbfClass>(&object))
                asClass->memberValues[fixup.slot] = std::move(value);
            else
                std::get<NrbfArray>(object).elements[fixup.slot] = std::move(value);
        }
        // Root id 0 gives a null root; any other id must exist, or the error points at offset 1,
        // where the header holds it.
        document_.root = rootId == 0 ? NrbfValue::Null() : Lookup(rootId, 1);
    }

    // Not owned: the caller's bytes must stay valid during Run. Text is copied into strings, so
    // the finished document does not depend on them.
    std::span<const std::uint8_t> bytes_;
    NrbfReader::Limits limits_;
    std::size_t position_ = 0;
    std::size_t valuesUsed_ = 0;
    std::size_t textCopied_ = 0;
    NrbfDocument document_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Maps an object id to an index in metas_; several ids may share one index through
    // ClassWithId.
    std::unordered_map<std::int32_t, std::size_t> metadata_;
    std::vector<ClassMeta> metas_;
    std::unordered_map<std::int32_t, Entry> ids_;
    std::vector<std::string> strings_;
    // Slots waiting for Resolve, in the order they were read. They hold indices, not pointers,
    // because document_.objects still grows and moves its contents.
    std::vector<Fixup> fixups_;
};

} // namespace

NrbfReader::Result NrbfReader::Read(std::span<const std::uint8_t> bytes) { return Read(bytes, Limits{}); }

NrbfReader::Result NrbfReader::Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
    // Each call gets a fresh reader, so ids, libraries and budgets do not carry over from one
    // stream to the next.
    return StreamReader(bytes, limits).Run();
}

} // namespace qt
