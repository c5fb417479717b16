/*
 * Turns an object graph into a byte stream in one forward pass. The root gets the first id and
 * enters a queue; writing an object may assign ids to the objects it refers to and queue them, and
 * the loop runs until the queue is empty. Objects, strings and libraries draw their ids from one
 * counter, so the order of calls determines the numbering. A library record has to be complete
 * before the record that uses its id begins, which is why libraries are announced ahead of class
 * and array records.
 */
#include "core/NrbfWriter.h"

#include <deque>
#include <map>
#include <string>
#include <algorithm>

namespace qt {

namespace {

// Holds the state of a single pass: the output, the assigned ids and the queue. Run moves the
// output away, so an instance serves for one call.
class StreamWriter {
public:
    // Both per-object tables are sized to the document here and indexed without further checks, so
    // an index must be tested against the object count before it reaches them. The document is
    // held by reference and must outlive the writer.
    explicit StreamWriter(const NrbfDocument& document)
        : document_(document), objectIds_(document.objects.size(), 0), writtenInline_(document.objects.size(), false) {}

    std::vector<std::uint8_t> Run() {
        const NrbfValue& root = document_.root;
        if (const std::string* text = root.AsString()) {
            // The header has to name the id before the string record exists; 1 is right because
            // NextId has not been called yet and starts there.
            WriteHeader(1);
            WriteString(NextId(), *text);
        } else if (const NrbfObjectIndex* object = root.AsObject(); object && object->index < objectIds_.size()) {
            // ReferenceId both supplies the root's id for the header and queues the root, which
            // starts the loop below.
            WriteHeader(ReferenceId(object->index));
            // WriteObject can add to the queue, so the test is repeated after each object. Taking
            // from the front gives the order of first reference.
            while (!pending_.empty()) {
                std::size_t index = pending_.front();
                pending_.pop_front();
                WriteObject(index, objectIds_[index]);
            }
        } else {
            // A root that is null, a bare primitive or an index outside the document produces just
            // a header with id 0 and the end record.
            WriteHeader(0);
        }
        Byte(static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
        return std::move(out_);
    }

private:
    void Byte(std::uint8_t value) { out_.push_back(value); }

    void Int32(std::int32_t value) { Bits(static_cast<std::uint32_t>(value), 4); }

    // Emits the low byteCount bytes, least significant first, and drops the rest: 0x0102 with a
    // count of 2 gives 02 01. Narrow signed values survive this because their upper bytes are only
    // sign extension.
    void Bits(std::uint64_t value, int byteCount) {
        for (int i = 0; i < byteCount; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }

    void Text(std::string_view text) { NrbfWriter::AppendLengthPrefixedString(out_, text); }

    std::int32_t NextId() { return nextId_++; }

    // The id of an object written by reference; the first time it is seen it joins the queue.
    std::int32_t ReferenceId(std::size_t index) {
        // 0 marks an object without an id, which works because the counter starts at 1. Queueing
        // only at that moment keeps an object from being queued twice, even in a cyclic graph.
        if (objectIds_[index] == 0) {
            objectIds_[index] = NextId();
            pending_.push_back(index);
        }
        return objectIds_[index];
    }

    void WriteHeader(std::int32_t rootId) {
        Record(NrbfRecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1); // HeaderId; the binary formatter writes -1
        Int32(1);  // MajorVersion
        Int32(0);  // MinorVersion
    }

    // Returns the library's id, writing its BinaryLibrary record on first use. Because of that
    // side effect, a first call must not happen while another record is half written.
    std::int32_t LibraryId(const std::string& name) {
        auto found = libraryIds_.find(name);
        if (found != libraryIds_.end()) return found->second;
        std::int32_t id = NextId();
        libraryIds_.emplace(name, id);
        Record(NrbfRecordType::BinaryLibrary);
        Int32(id);
        Text(name);
        return id;
    }

    // A type's library must be announced before the first record that names it.
    void AnnounceLibrary(const NrbfMemberType& type) {
        if (type.binaryType == NrbfBinaryType::Class) LibraryId(type.libraryName);
    }

    void WriteString(std::int32_t id, const std::string& text) {
        Record(NrbfRecordType::BinaryObjectString);
        Int32(id);
        Text(text);
    }

    void WriteObject(std::size_t index, std::int32_t id) {
        const auto& object = document_.objects[index];
        if (const NrbfClass* asClass = std::get_if<NrbfClass>(&object))
            WriteClass(*asClass, id);
        else
            WriteArray(std::get<NrbfArray>(object), id);
    }

    // Writes one instance, either with full metadata or as a ClassWithId that points back to an
    // earlier instance, followed by its member values in both cases. It serves queued objects and
    // inline value types alike.
    void WriteClass(const NrbfClass& object, std::int32_t id) {
        const std::size_t count = object.memberNames.size();
        // Type information is used only if there is one entry per member; otherwise the untyped
        // record is chosen and each member value carries its own record header.
        const bool typed = object.hasMemberTypes && object.memberTypes.size() == count;
        // An empty library name marks a system class, whose record has no library field, so the 0
        // is never written. The lookup stands here because it may emit a record of its own.
        std::int32_t libraryId = object.libraryName.empty() ? 0 : LibraryId(object.libraryName);
        if (typed)
            for (const NrbfMemberType& type : object.memberTypes) AnnounceLibrary(type);

        std::string key = MetadataKey(object, typed);
        auto seen = metadataIds_.find(key);
        if (seen != metadataIds_.end()) {
            Record(NrbfRecordType::ClassWithId);
            Int32(id);
            // The second id is that of the instance which carried the full metadata, not an id for
            // the class itself.
            Int32(seen->second);
        } else {
            // Registered before the members are written, so an inline member value with the same
            // metadata can already refer to this instance.
            metadataIds_.emplace(std::move(key), id);
            bool system = object.libraryName.empty();
            if (typed)
                Record(system ? NrbfRecordType::SystemClassWithMembersAndTypes
                              : NrbfRecordType::ClassWithMembersAndTypes);
            else
                Record(system ? NrbfRecordType::SystemClassWithMembers : NrbfRecordType::ClassWithMembers);
            Int32(id);
            Text(object.name);
            Int32(static_cast<std::int32_t>(count));
            for (const std::string& name : object.memberNames) Text(name);
            if (typed) WriteMemberTypeInfo(object.memberTypes);
            if (!system) Int32(libraryId);
        }
        for (std::size_t i = 0; i < count; ++i) {
            NrbfValue none;
            // A member without a stored value is written as null, or as a default in a typed
            // primitive slot, so that the number of values still matches the member names.
            const NrbfValue& value = i < object.memberValues.size() ? object.memberValues[i] : none;
            if (typed && object.memberTypes[i].binaryType == NrbfBinaryType::Primitive)
                WriteRaw(object.memberTypes[i].primitiveType, value);
            else
                WriteValueRecord(value);
        }
    }

    // Two class records may share metadata only when everything a ClassWithId stands for is equal.
    static std::string MetadataKey(const NrbfClass& object, bool typed) {
        std::string key = object.name;
        key += '\0';
        key += object.libraryName;
        key += typed ? "\0t" : "\0u";
        for (std::size_t i = 0; i < object.memberNames.size(); ++i) {
            key += '\0';
            key += object.memberNames[i];
            if (!typed) continue;
            const NrbfMemberType& type = object.memberTypes[i];
            key += '\1';
            key += static_cast<char>(type.binaryType);
            key += static_cast<char>(type.primitiveType);
            key += type.className;
            key += '\1';
            key += type.libraryName;
        }
        return key;
    }

    // Two passes, since the format puts all type bytes before any additional information. Members
    // of type Int32 and String give 00 01, then 08 for the Int32; the String adds nothing.
    void WriteMemberTypeInfo(const std::vector<NrbfMemberType>& types) {
        for (const NrbfMemberType& type : types) Byte(static_cast<std::uint8_t>(type.binaryType));
        for (const NrbfMemberType& type : types) WriteAdditionalInfo(type);
    }

    void WriteAdditionalInfo(const NrbfMemberType& type) {
        switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            Byte(static_cast<std::uint8_t>(type.primitiveType));
            break;
        case NrbfBinaryType::SystemClass:
            Text(type.className);
            break;
        case NrbfBinaryType::Class:
            Text(type.className);
            // The callers have announced this library already, so the call only looks up the id; a
            // library record emitted here would split the current record.
            Int32(LibraryId(type.libraryName));
            break;
        default:
            break;
        }
    }

    // A primitive in its declared type, without a record header (MemberPrimitiveUnTyped).
    void WriteRaw(NrbfPrimitiveType type, const NrbfValue& value) {
        static const NrbfPrimitive zero;
        const NrbfPrimitive* primitive = value.AsPrimitive();
        // The declared type fixes the width and the pattern is copied without conversion, so the
        // stored primitive should be of that type. In the fixed-width cases anything that is not a
        // primitive becomes zero, which keeps later fields in position.
        const std::uint64_t bits = primitive ? primitive->bits : 0;
        switch (type) {
        case NrbfPrimitiveType::Boolean:
            Byte(bits ? 1 : 0);
            break;
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            Bits(bits, 1);
            break;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            Bits(bits, 2);
            break;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            Bits(bits, 4);
            break;
        // A Char has no length prefix and varies in size: U+0041 takes one byte, U+00E9 takes two.
        case NrbfPrimitiveType::Char: {
            std::string utf8 = (primitive ? *primitive : zero).ToText();
            out_.insert(out_.end(), utf8.begin(), utf8.end());
            break;
        }
        case NrbfPrimitiveType::Decimal:
            // An empty text would not be a number, so a missing Decimal is written as "0".
            Text(primitive && !primitive->decimalText.empty() ? primitive->decimalText : "0");
            break;
        default: // Double, Int64, UInt64, TimeSpan, DateTime
            Bits(bits, 8);
            break;
        }
    }

    // Writes a value with its own record header, for slots whose declared type is not primitive.
    void WriteValueRecord(const NrbfValue& value) {
        if (value.IsNull()) {
            Record(NrbfRecordType::ObjectNull);
        } else if (const NrbfPrimitive* primitive = value.AsPrimitive()) {
            Record(NrbfRecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(primitive->type));
            WriteRaw(primitive->type, value);
        } else if (const std::string* text = value.AsString()) {
            // Each use of a string gets a new id and is written out in full; equal strings are not
            // shared.
            WriteString(NextId(), *text);
        } else {
            std::size_t index = value.AsObject()->index;
            const NrbfClass* inlineClass =
                index < document_.objects.size() ? std::get_if<NrbfClass>(&document_.objects[index]) : nullptr;
            // A value type goes inline once; any further use (a shared or cyclic graph, as a damaged
            // stream can make) is a reference, so the output stays linear in the graph.
            if (inlineClass && inlineClass->isValueType && !writtenInline_[index] && objectIds_[index] == 0) {
                // Set before the recursion, so a value type that contains itself meets the flag
                // and becomes a reference instead of recursing without end.
                writtenInline_[index] = true;
                // This id is not stored in objectIds_. A later use of the same object therefore
                // gets a fresh id and one queued copy, which limits an object to two written
                // copies.
                WriteClass(*inlineClass, NextId());
            } else if (index < document_.objects.size()) {
                Record(NrbfRecordType::MemberReference);
                Int32(ReferenceId(index));
            } else {
                // An index outside the document has nothing to point to and becomes null.
                Record(NrbfRecordType::ObjectNull);
            }
        }
    }

    // Picks the shortest record for the run: 1 null is an ObjectNull, 2 to 255 use a one-byte
    // count, and 300 uses a four-byte count. The loop repeats only for runs longer than INT32_MAX.
    void WriteNullRun(std::size_t count) {
        while (count > 0) {
            if (count == 1) {
                Record(NrbfRecordType::ObjectNull);
                return;
            }
            if (count < 256) {
                Record(NrbfRecordType::ObjectNullMultiple256);
                Byte(static_cast<std::uint8_t>(count));
                return;
            }
            std::size_t chunk = std::min<std::size_t>(count, INT32_MAX);
            Record(NrbfRecordType::ObjectNullMultiple);
            Int32(static_cast<std::int32_t>(chunk));
            count -= chunk;
        }
    }

    // Folds neighbouring nulls, so null, null, null, "a" becomes one record with count 3 and one
    // string record. Class members are not folded this way.
    void WriteElementRecords(const std::vector<NrbfValue>& elements) {
        for (std::size_t i = 0; i < elements.size();) {
            if (elements[i].IsNull()) {
                std::size_t run = 0;
                while (i < elements.size() && elements[i].IsNull()) ++run, ++i;
                WriteNullRun(run);
            } else {
                WriteValueRecord(elements[i++]);
            }
        }
    }

    void WriteArray(const NrbfArray& array, std::int32_t id) {
        const NrbfMemberType& type = array.elementType;
        // The compact array records have no room for rank or lower bounds, so they are limited to
        // one dimension without bounds. Their length is taken from the elements, not from the
        // lengths field.
        const bool single = array.shape == NrbfArray::Shape::Single && array.lengths.size() <= 1 &&
                            array.lowerBounds.empty();
        const auto length = static_cast<std::int32_t>(array.elements.size());
        if (single && (type.binaryType == NrbfBinaryType::Object || type.binaryType == NrbfBinaryType::String)) {
            Record(type.binaryType == NrbfBinaryType::Object ? NrbfRecordType::ArraySingleObject
                                                             : NrbfRecordType::ArraySingleString);
            Int32(id);
            Int32(length);
            WriteElementRecords(array.elements);
            return;
        }
        if (single && type.binaryType == NrbfBinaryType::Primitive) {
            Record(NrbfRecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(length);
            Byte(static_cast<std::uint8_t>(type.primitiveType));
            for (const NrbfValue& element : array.elements) WriteRaw(type.primitiveType, element);
            return;
        }
        // Must precede the BinaryArray record, because WriteAdditionalInfo writes the library id
        // in the middle of it.
        AnnounceLibrary(type);
        std::vector<std::int32_t> lengths = array.lengths;
        // Without stored lengths the array counts as one dimension holding all elements. Stored
        // lengths are written as given, so their product must equal the number of elements.
        if (lengths.empty()) lengths.push_back(length);
        const bool offset = !array.lowerBounds.empty();
        Record(NrbfRecordType::BinaryArray);
        Int32(id);
        // In the format each shape with lower bounds has a code three above the same shape without
        // them. When present, the bounds need one entry per dimension.
        Byte(static_cast<std::uint8_t>(static_cast<int>(array.shape) + (offset ? 3 : 0)));
        Int32(static_cast<std::int32_t>(lengths.size()));
        for (std::int32_t each : lengths) Int32(each);
        if (offset)
            for (std::int32_t each : array.lowerBounds) Int32(each);
        Byte(static_cast<std::uint8_t>(type.binaryType));
        WriteAdditionalInfo(type);
        if (type.binaryType == NrbfBinaryType::Primitive) {
            for (const NrbfValue& element : array.elements) WriteRaw(type.primitiveType, element);
        } else {
            WriteElementRecords(array.elements);
        }
    }

    const NrbfDocument& document_;
    std::vector<std::uint8_t> out_;
    // Ids by object index, 0 until the object is first referenced.
    std::vector<std::int32_t> objectIds_;
    std::vector<bool> writtenInline_;
    std::deque<std::size_t> pending_;
    std::map<std::string, std::int32_t> libraryIds_;
    // Metadata key to the id of the first instance written with it.
    std::map<std::string, std::int32_t> metadataIds_;
    std::int32_t nextId_ = 1;
};

} // namespace

// Each call builds a new writer, so ids and metadata never carry over between streams.
std::vector<std::uint8_t> NrbfWriter::Write(const NrbfDocument& document) {
    return StreamWriter(document).Run();
}

void NrbfWriter::AppendLengthPrefixedString(std::vector<std::uint8_t>& out, std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // The body runs at least once, so an empty string still writes a zero length byte. The high
    // bit says that another group follows: 300 gives AC 02.
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        out.push_back(length ? (group | 0x80) : group);
    } while (length);
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace qt
