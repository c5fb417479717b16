// The reader against hand-built streams: what the format's records mean, what a .NET writer emits
// (forward references, shared strings, negative ids of inline value types, null runs), and faults.

#include "core/NrbfCollections.h"
#include "core/NrbfReader.h"
#include "core/NrbfWriter.h"
#include "NrbfBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>

namespace qt {
namespace {

using test::NrbfBytes;
using ::testing::HasSubstr;

// The reference points into the result, so the result has to outlive it. A missing root throws
// instead of returning null, which GoogleTest reports as a failure of the running test instead of
// a crash.
const NrbfClass& RootClass(const NrbfReader::Result& result) {
    const NrbfClass* root = result.document.ClassOf(result.document.root);
    if (!root) throw std::runtime_error("root is not a class");
    return *root;
}

// An ASSERT can't be used in a function that returns a value, so a failed read is only recorded
// here, with its offset. Callers that go on to dereference the document assert ok themselves.
NrbfReader::Result ReadOk(const std::vector<std::uint8_t>& bytes) {
    NrbfReader::Result result = NrbfReader::Read(bytes);
    EXPECT_TRUE(result.ok) << "offset " << result.errorOffset << ": " << result.error;
    return result;
}

TEST(NrbfReader, ReadsTheAddressExample) {
    // Record 5 is a class with its library and member types. Its parts come in a fixed order:
    // object id, class name, member count and names, one type byte per member, library id, then
    // the values. Type 1 is a string and needs no further type information, so the library id 2
    // follows the four bytes directly.
    auto result = ReadOk(NrbfBytes()
                             .Header(1)
                             .Library(2, "DOJRemotingMetadata, Version=1.0.2622.31326, Culture=neutral, PublicKeyToken=null")
                             .U8(5).I32(1).Str("DOJRemotingMetadata.Address")
                             .I32(4).Str("Street").Str("City").Str("State").Str("Zip")
                             .Raw({1, 1, 1, 1}).I32(2)
                             .String(3, "One Microsoft Way").String(4, "Redmond").String(5, "WA").String(6, "98054")
                             .End()
                             .bytes);
    ASSERT_TRUE(result.ok);
    const NrbfClass& address = RootClass(result);
    EXPECT_EQ(address.name, "DOJRemotingMetadata.Address");
    EXPECT_THAT(address.libraryName, HasSubstr("DOJRemotingMetadata, Version=1.0.2622.31326"));
    EXPECT_THAT(address.memberNames, ::testing::ElementsAre("Street", "City", "State", "Zip"));
    // The declared type is kept apart from the value, so both can be checked.
    EXPECT_EQ(address.memberTypes[0], NrbfMemberType::String());
    EXPECT_EQ(*address.Find("Street")->AsString(), "One Microsoft Way");
    EXPECT_EQ(*address.Find("Zip")->AsString(), "98054");
}

// Laid out as a .NET writer lays out a record with a list: the list and its item array come after
// the root and are reached by forward references; a repeated string is a back reference; the inline
// value types carry negative ids and share metadata through ClassWithId; unused slots are a null run.
std::vector<std::uint8_t> FormatterStyleStream() {
    // The type bytes 1, 1, 3, 4, 4 declare two strings, a system class and two library classes.
    // Only the last three need more: a class name, and for a library class also its library id.
    // The item array's 300 slots are filled by 3 values, a run of 255 nulls and a run of 42.
    // Changing one of these counts without the others makes the stream invalid.
    return NrbfBytes()
        .Header(1)
        .Library(2, "Game")
        .U8(5).I32(1).Str("Box").I32(5).Str("name").Str("alias").Str("items").Str("low").Str("high")
        .Raw({1, 1, 3, 4, 4})
        .Str("System.Collections.ArrayList").Str("Counter").I32(2).Str("Counter").I32(2)
        .I32(2)
        .String(3, "shared")                     // name
        .Reference(3)                            // alias: the same string object
        .Reference(4)                            // items: written later
        .U8(5).I32(-5).Str("Counter").I32(1).Str("v").U8(0).U8(8).I32(2).I32(10)
        .U8(1).I32(-6).I32(-5).I32(20)           // ClassWithId, metadata of -5
        .U8(4).I32(4).Str("System.Collections.ArrayList").I32(3).Str("_items").Str("_size").Str("_version")
        .Raw({5, 0, 0}).Raw({8, 8})
        .Reference(5).I32(3).I32(3)
        .U8(16).I32(5).I32(300)                  // 300 slots, 3 used
        .BoxedInt32(7).String(6, "text").Reference(3)
        .U8(13).U8(255)                          // ObjectNullMultiple256
        .U8(14).I32(42)                          // ObjectNullMultiple
        .End()
        .bytes;
}

TEST(NrbfReader, ResolvesForwardAndBackReferencesAndNullRuns) {
    // The references to objects 4 and 5 stand before the records they name, so they can be
    // resolved only after more of the stream has been read.
    auto result = ReadOk(FormatterStyleStream());
    ASSERT_TRUE(result.ok);
    const NrbfDocument& document = result.document;
    const NrbfClass& box = RootClass(result);
    EXPECT_EQ(*box.Find("name")->AsString(), "shared");
    EXPECT_EQ(*box.Find("alias")->AsString(), "shared");

    // The member holds a value that ClassOf turns into the class, whether the record was written
    // inline or elsewhere.
    const NrbfClass* low = document.ClassOf(*box.Find("low"));
    const NrbfClass* high = document.ClassOf(*box.Find("high"));
    ASSERT_TRUE(low && high);
    EXPECT_TRUE(low->isValueType);
    EXPECT_EQ(high->name, "Counter");
    // The second Counter's record holds only ids and a value; its name and member names come from
    // the metadata of object -5.
    EXPECT_EQ(high->memberNames, low->memberNames);
    EXPECT_EQ(high->Find("v")->AsPrimitive()->AsInteger(), 20);

    std::vector<NrbfValue> items;
    std::string error;
    // ReadList stops at the list's own size of 3, although the array behind it has 300 slots. The
    // mixed items keep their kinds: a boxed integer, a string and a reference to an earlier
    // string.
    ASSERT_TRUE(NrbfCollections::ReadList(document, *box.Find("items"), items, error)) << error;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].AsPrimitive()->AsInteger(), 7);
    EXPECT_EQ(*items[1].AsString(), "text");
    EXPECT_EQ(*items[2].AsString(), "shared");
    const NrbfArray* slots = document.ArrayOf(*document.ClassOf(*box.Find("items"))->Find("_items"));
    // Both null runs are expanded into real elements, so a slot can be read by its index. Slot 3
    // is the first null and slot 299 the last.
    ASSERT_EQ(slots->elements.size(), 300u);
    EXPECT_TRUE(slots->elements[3].IsNull());
    EXPECT_TRUE(slots->elements[299].IsNull());
}

TEST(NrbfReader, ReadsAHashtableWithStringKeys) {
    // Seven type bytes are followed by extra information only for the members that need it: 11 for
    // the Single load factor, 8 for each Int32 and a class name for each of the two system
    // classes. Members of type 5 are object arrays and add nothing. The keys and values are
    // written after the class and reached by reference.
    auto result = ReadOk(NrbfBytes()
                             .Header(1)
                             .U8(4).I32(1).Str("System.Collections.Hashtable")
                             .I32(7).Str("LoadFactor").Str("Version").Str("Comparer").Str("HashCodeProvider")
                             .Str("HashSize").Str("Keys").Str("Values")
                             .Raw({0, 0, 3, 3, 0, 5, 5}).U8(11).U8(8)
                             .Str("System.Collections.IComparer").Str("System.Collections.IHashCodeProvider").U8(8)
                             .F32(0.72f).I32(4).Null().Null().I32(7).Reference(2).Reference(3)
                             .U8(16).I32(2).I32(2).String(4, "score").String(5, "level_id")
                             .U8(16).I32(3).I32(2).String(6, "12000").U8(8).U8(9).I64(4)   // Int64 value
                             .End()
                             .bytes);
    ASSERT_TRUE(result.ok);
    NrbfCollections::Entries entries;
    std::string error;
    // Keys and values are two arrays paired by index, in stream order. The hash size of 7 does not
    // matter: the arrays hold just the 2 entries.
    ASSERT_TRUE(NrbfCollections::ReadHashtable(result.document, result.document.root, entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "score");
    EXPECT_EQ(*entries[0].second.AsString(), "12000");
    EXPECT_EQ(entries[1].first, "level_id");
    // A boxed number keeps the width it was written with: a reader that narrowed it to Int32 would
    // fail here even though 4 fits.
    EXPECT_EQ(entries[1].second.AsPrimitive()->type, NrbfPrimitiveType::Int64);
    EXPECT_EQ(entries[1].second.AsPrimitive()->AsInteger(), 4);
}

// Every case goes through the reader twice within one stream, as a raw and as a boxed value, and
// then through the writer, which has to give back the stream byte for byte.
TEST(NrbfReader, ReadsEveryPrimitiveType) {
    struct Case {
        NrbfPrimitiveType type;
        std::vector<std::uint8_t> raw;
        std::string text;
    };
    // Raw bytes are little-endian. A decimal is stored as length-prefixed text and a char as its
    // UTF-8 bytes. Time values are shown as the plain 64-bit number: for the DateTime row that is
    // 2^62 + 1, with the kind bits at the top left in.
    const Case cases[] = {
        {NrbfPrimitiveType::Boolean, {1}, "True"},
        {NrbfPrimitiveType::Byte, {0xFF}, "255"},
        {NrbfPrimitiveType::Char, {0xC3, 0xA9}, "\xC3\xA9"},
        {NrbfPrimitiveType::Decimal, {4, '1', '2', '.', '5'}, "12.5"},
        {NrbfPrimitiveType::Double, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, "1.5"},
        {NrbfPrimitiveType::Int16, {0xFE, 0xFF}, "-2"},
        {NrbfPrimitiveType::Int32, {0x00, 0x00, 0x00, 0x80}, "-2147483648"},
        {NrbfPrimitiveType::Int64, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "9223372036854775807"},
        {NrbfPrimitiveType::SByte, {0x80}, "-128"},
        {NrbfPrimitiveType::Single, {0x00, 0x00, 0x20, 0xC0}, "-2.5"},
        {NrbfPrimitiveType::TimeSpan, {0x10, 0x27, 0, 0, 0, 0, 0, 0}, "10000"},
        {NrbfPrimitiveType::DateTime, {1, 0, 0, 0, 0, 0, 0, 0x40}, "4611686018427387905"},
        {NrbfPrimitiveType::UInt16, {0xFF, 0xFF}, "65535"},
        {NrbfPrimitiveType::UInt32, {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295"},
        {NrbfPrimitiveType::UInt64, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "18446744073709551615"},
    };
    for (const Case& c : cases) {
        // As a typed member (raw value) and boxed in an object array (MemberPrimitiveTyped).
        NrbfBytes stream;
        // Type byte 0 declares a primitive and 2 an object. Only the primitive adds its type code,
        // so a single code follows the two bytes, and the value of "raw" comes next without any
        // tag.
        stream.Header(1).U8(4).I32(1).Str("System.Holder").I32(2).Str("raw").Str("boxed").Raw({0, 2})
            .U8(static_cast<std::uint8_t>(c.type));
        stream.bytes.insert(stream.bytes.end(), c.raw.begin(), c.raw.end());
        // The object member has no declared primitive type, so its value is a record of its own:
        // record type 8, the primitive's code, then the same bytes as before.
        stream.U8(8).U8(static_cast<std::uint8_t>(c.type));
        stream.bytes.insert(stream.bytes.end(), c.raw.begin(), c.raw.end());
        stream.End();
        auto result = ReadOk(stream.bytes);
        ASSERT_TRUE(result.ok) << static_cast<int>(c.type);
        const NrbfClass& holder = RootClass(result);
        for (const char* member : {"raw", "boxed"}) {
            // AsPrimitive gives a pointer that is null for a value of another kind; the assertion
            // stops the test before it is dereferenced.
            const NrbfPrimitive* value = holder.Find(member)->AsPrimitive();
            ASSERT_TRUE(value) << member;
            EXPECT_EQ(value->type, c.type);
            EXPECT_EQ(value->ToText(), c.text) << static_cast<int>(c.type) << " " << member;
        }
        // And the writer puts back the same bytes.
        EXPECT_EQ(NrbfWriter::Write(result.document), stream.bytes) << static_cast<int>(c.type);
    }
}

TEST(NrbfReader, ReadsClassesWithoutMemberTypes) {
    // ClassWithMembers and SystemClassWithMembers: every member value is a record of its own.
    auto result = ReadOk(NrbfBytes()
                             .Header(1)
                             .Library(2, "Game")
                             .U8(3).I32(1).Str("Loose").I32(2).Str("count").Str("inner").I32(2)
                             .BoxedInt32(5)
                             .U8(2).I32(3).Str("System.Inner").I32(1).Str("label")
                             .String(4, "in")
                             .End()
                             .bytes);
    ASSERT_TRUE(result.ok);
    const NrbfClass& loose = RootClass(result);
    // The flag tells such a class from one with declared types, so memberTypes should not be read
    // without checking it.
    EXPECT_FALSE(loose.hasMemberTypes);
    EXPECT_EQ(loose.libraryName, "Game");
    EXPECT_EQ(loose.Find("count")->AsPrimitive()->AsInteger(), 5);
    const NrbfClass* inner = result.document.ClassOf(*loose.Find("inner"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(*inner->Find("label")->AsString(), "in");
}

TEST(NrbfReader, ReadsSingleAndMultiDimensionalArrays) {
    // The type bytes 7, 6, 2 stand for a primitive array, a string array and an object; the 8
    // after them is the element type of the first. The grid is an array with lower bounds: rank 2,
    // lengths 2 and 1, bounds 1 and 0, then its element type. The lengths multiply to 2, so
    // exactly two doubles follow.
    auto result = ReadOk(NrbfBytes()
                             .Header(1)
                             .U8(4).I32(1).Str("System.Arrays").I32(3).Str("ints").Str("names").Str("grid")
                             .Raw({7, 6, 2}).U8(8)
                             .Reference(2).Reference(3).Reference(4)
                             .U8(15).I32(2).I32(3).U8(8).I32(1).I32(-2).I32(3)       // ArraySinglePrimitive
                             .U8(17).I32(3).I32(3).String(5, "a").Null().Reference(5) // ArraySingleString
                             .U8(7).I32(4).U8(5).I32(2).I32(2).I32(1).I32(1).I32(0)   // BinaryArray, RectangularOffset
                             .U8(0).U8(6)                                             // Primitive Double
                             .F64(0.5).F64(1.5)
                             .End()
                             .bytes);
    ASSERT_TRUE(result.ok);
    const NrbfClass& arrays = RootClass(result);
    const NrbfArray* ints = result.document.ArrayOf(*arrays.Find("ints"));
    const NrbfArray* names = result.document.ArrayOf(*arrays.Find("names"));
    const NrbfArray* grid = result.document.ArrayOf(*arrays.Find("grid"));
    ASSERT_TRUE(ints && names && grid);
    EXPECT_EQ(ints->elements[1].AsPrimitive()->AsInteger(), -2);
    EXPECT_TRUE(names->elements[1].IsNull());
    // The third slot refers back to the string in the first, and both read as "a".
    EXPECT_EQ(*names->elements[2].AsString(), "a");
    EXPECT_EQ(grid->shape, NrbfArray::Shape::Rectangular);
    EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(grid->lowerBounds, (std::vector<std::int32_t>{1, 0}));
    // Elements of a grid lie in one flat list in stream order and are indexed from 0, whatever the
    // lower bounds are. This one belongs to the first dimension's index 2, since that dimension
    // starts at 1.
    EXPECT_EQ(grid->elements[1].AsPrimitive()->AsDouble(), 1.5);
}

TEST(NrbfReader, HoldsReferenceCyclesWithoutRecursing) {
    // An array that contains itself and a class whose member refers to the class.
    auto result = ReadOk(NrbfBytes()
                             .Header(1)
                             .U8(4).I32(1).Str("System.Node").I32(2).Str("self").Str("list").Raw({2, 5})
                             .Reference(1).Reference(2)
                             .U8(16).I32(2).I32(2).Reference(2).Reference(1)
                             .End()
                             .bytes);
    ASSERT_TRUE(result.ok);
    const NrbfClass& node = RootClass(result);
    // Both values stand for object 1.
    EXPECT_EQ(*node.Find("self"), result.document.root);
    const NrbfArray* list = result.document.ArrayOf(*node.Find("list"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->elements[0], *node.Find("list"));
    // Writing it again terminates too and reads back the same graph.
    auto again = ReadOk(NrbfWriter::Write(result.document));
    ASSERT_TRUE(again.ok);
    // The second read must find the self reference again. A writer that copied the object in place
    // of the reference could not produce it.
    EXPECT_EQ(*RootClass(again).Find("self"), again.document.root);
}

TEST(NrbfReader, IgnoresBytesAfterMessageEnd) {
    // A string record may be the root as well: its id 1 is the one the header names. Reading stops
    // at the end record, so the two bytes after it, which would not form a valid record, are not
    // looked at.
    auto bytes = NrbfBytes().Header(1).String(1, "x").End().Raw({0xDE, 0xAD}).bytes;
    auto result = ReadOk(bytes);
    EXPECT_EQ(*result.document.root.AsString(), "x");
}

// The stream stops right after the member count. The caller goes on with the names, type bytes and
// values, or leaves it cut short to provoke a fault. The class has id 1, which is also the root
// id, so the header itself is not at fault.
NrbfBytes ClassHeader(int memberCount) {
    NrbfBytes stream;
    stream.Header(1).U8(4).I32(1).Str("System.C").I32(memberCount);
    return stream;
}

TEST(NrbfReader, RejectsFaultsWithAClearMessage) {
    // The message is a fragment that the error has to contain, not the whole text, so the wording
    // around it may change.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // 200 classes, each the only member value of the one before.
    NrbfBytes nested;
    nested.Header(1);
    // Each class record ends where its only member's value begins, so the next record nests one
    // level deeper. Ids run from 1 to 200, and the innermost class gets the null. Past a depth of
    // 64 the reader must give up instead of using more stack.
    for (int i = 0; i < 200; ++i) nested.U8(2).I32(i + 1).Str("System.N").I32(1).Str("n");
    const std::vector<std::uint8_t> deep = nested.Null().End().bytes;
    // A row holds one fault, and several rows end right after it, since the reader must not need
    // more. The length bytes FF FF 03 ask for 65535 bytes of text where none follow, and a fifth
    // group of 7F would need 35 bits. The null run puts 4 nulls into 3 slots. The huge arrays
    // announce far more elements than their few bytes can supply, so the count has to be refused
    // before memory is reserved for it.
    const Case cases[] = {
        {"empty", {}, "stream ends inside the header"},
        {"not a stream", {'{', '"'}, "not an MS-NRBF stream"},
        {"version", NrbfBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "format version 2.0"},
        {"no MessageEnd", NrbfBytes().Header(1).String(1, "x").bytes, "before its MessageEnd"},
        {"unknown record", NrbfBytes().Header(1).U8(0x30).bytes, "record type 48 (unknown)"},
        {"remoting call", NrbfBytes().Header(1).U8(21).bytes, "MethodCall"},
        {"null at top level", NrbfBytes().Header(1).Null().End().bytes, "cannot stand at the top level"},
        {"dangling reference", ClassHeader(1).Str("m").U8(2).Reference(9).End().bytes, "object id 9"},
        {"missing root", NrbfBytes().Header(5).String(1, "x").End().bytes, "object id 5"},
        {"duplicate id", NrbfBytes().Header(1).String(1, "x").String(1, "y").End().bytes, "used twice"},
        {"unknown metadata", NrbfBytes().Header(1).U8(1).I32(1).I32(77).End().bytes, "metadata id 77"},
        {"unknown library", NrbfBytes().Header(1).U8(5).I32(1).Str("C").I32(0).I32(3).End().bytes, "library id 3"},
        {"negative member count", ClassHeader(-1).bytes, "member count is negative"},
        {"huge member count", ClassHeader(0x7FFFFFFF).bytes, "more than the stream can hold"},
        {"string past end", NrbfBytes().Header(1).U8(6).I32(1).Raw({0xFF, 0xFF, 0x03}).bytes, "stream ends inside a string"},
        {"31-bit length", NrbfBytes().Header(1).U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).bytes, "31 bits"},
        {"bad binary type", ClassHeader(1).Str("m").U8(9).bytes, "binary type 9"},
        {"primitive type 4", ClassHeader(1).Str("m").U8(0).U8(4).bytes, "not a primitive value type"},
        {"primitive type String", ClassHeader(1).Str("m").U8(0).U8(18).bytes, "not a primitive value type"},
        {"boolean byte", ClassHeader(1).Str("m").U8(0).U8(1).U8(2).End().bytes, "neither 0 nor 1"},
        {"null run too long", NrbfBytes().Header(1).U8(16).I32(1).I32(3).U8(13).U8(4).End().bytes, "does not fit"},
        {"null run of members", ClassHeader(2).Str("a").Str("b").Raw({2, 2}).U8(13).U8(2).End().bytes, "run of nulls"},
        {"negative array length", NrbfBytes().Header(1).U8(16).I32(1).I32(-1).bytes, "array length is negative"},
        {"huge null array", NrbfBytes().Header(1).U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().bytes,
         "slots"},
        {"huge primitive array", NrbfBytes().Header(1).U8(15).I32(1).I32(1000).U8(8).I32(1).End().bytes,
         "longer than the rest of the stream"},
        {"rank", NrbfBytes().Header(1).U8(7).I32(1).U8(0).I32(0).bytes, "array rank 0"},
        {"bad char", ClassHeader(1).Str("m").U8(0).U8(3).U8(0xFF).End().bytes, "UTF-8"},
        {"deep nesting", deep, "nest deeper than 64"},
    };
    for (const Case& c : cases) {
        NrbfReader::Result result = NrbfReader::Read(c.bytes);
        EXPECT_FALSE(result.ok) << c.name;
        // Checking the fragment matters as much as the failure: a stream rejected for another
        // reason than the one its row names would otherwise pass.
        EXPECT_THAT(result.error, HasSubstr(c.message)) << c.name;
        // The offset may equal the size, as when a stream ends too early; for the empty stream
        // both are 0.
        EXPECT_LE(result.errorOffset, c.bytes.size()) << c.name;
    }
}

TEST(NrbfReader, ReferencesCannotMultiplyTextWithoutBound) {
    // One 1 MiB string referenced from 200 slots would copy 200 MiB.
    NrbfBytes stream;
    // The array has 201 slots: the first holds the string itself, 1 << 20 bytes long, and the
    // other 200 refer to it.
    stream.Header(1).U8(16).I32(1).I32(201).String(2, std::string(1 << 20, 'x'));
    // A reference takes 5 bytes, so these add 1000 bytes to the stream but would each add a MiB to
    // the document. A limit measured by the stream's length alone would not notice.
    for (int i = 0; i < 200; ++i) stream.Reference(2);
    NrbfReader::Result result = NrbfReader::Read(stream.End().bytes);
    EXPECT_FALSE(result.ok);
    // The fault is reported through the result like the others, with a message that names the
    // amount of text.
    EXPECT_THAT(result.error, HasSubstr("bytes of text"));
}

} // namespace
} // namespace qt
