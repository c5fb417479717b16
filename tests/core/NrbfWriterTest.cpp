// The writer against streams spelled out field by field from the format's record layouts.

#include "core/NrbfCollections.h"
#include "core/NrbfWriter.h"
#include "NrbfBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qt {
namespace {

using test::NrbfBytes;

// AddressDocument uses this text as the class's library name and AddressStream as the name in the
// library record, so an edit here changes both sides of the comparison together.
constexpr const char* AddressLibrary = "DOJRemotingMetadata, Version=1.0.2622.31326, Culture=neutral, PublicKeyToken=null";

// The Address class of the format document's example: four string members.
NrbfDocument AddressDocument() {
    // Add takes the class by move and returns the value that stands for it in the document, which
    // becomes the root. No ids are set here: the writer hands them out, so the expected stream has
    // to predict them.
    NrbfDocument document;
    NrbfClass address;
    address.name = "DOJRemotingMetadata.Address";
    address.libraryName = AddressLibrary;
    address.Add("Street", NrbfMemberType::String(), NrbfValue::String("One Microsoft Way"));
    address.Add("City", NrbfMemberType::String(), NrbfValue::String("Redmond"));
    address.Add("State", NrbfMemberType::String(), NrbfValue::String("WA"));
    address.Add("Zip", NrbfMemberType::String(), NrbfValue::String("98054"));
    document.root = document.Add(std::move(address));
    return document;
}

std::vector<std::uint8_t> AddressStream() {
    // Calls are chained in byte order. The root takes ObjectId 1, the library 2 and the strings 3
    // to 6 in member order, so libraries and objects draw on one number sequence. The library
    // record still comes before the class that names it by id. The strings stand inline as the
    // member values, in the order of the member names.
    return NrbfBytes()
        .Header(1)
        .Library(2, AddressLibrary)
        .U8(5).I32(1).Str("DOJRemotingMetadata.Address")           // ClassWithMembersAndTypes, ObjectId 1
        .I32(4).Str("Street").Str("City").Str("State").Str("Zip")    // MemberCount, MemberNames
        .Raw({1, 1, 1, 1})                                           // BinaryTypeEnums: String × 4
        .I32(2)                                                      // LibraryId
        .String(3, "One Microsoft Way").String(4, "Redmond").String(5, "WA").String(6, "98054")
        .End()
        .bytes;
}

// The root has a library name, so its record is type 5 and ends its type information with the
// LibraryId.
TEST(NrbfWriter, WritesClassWithMembersAndTypesAfterItsLibrary) {
    EXPECT_EQ(NrbfWriter::Write(AddressDocument()), AddressStream());
}

TEST(NrbfWriter, LengthPrefixUsesSevenBitGroupsLowFirst) {
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    // Each byte carries seven bits of the length, and its high bit says that another byte follows.
    // For 300 the low seven bits are 0x2C, written as 0xAC with the high bit set, and 300 >> 7
    // leaves 0x02. The pairs 127/128 and 16383/16384 sit on either side of a change in prefix
    // size, and 2097152 is the first length that needs four bytes.
    const Case cases[] = {
        {0, {0x00}}, {1, {0x01}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}, {2097152, {0x80, 0x80, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        NrbfWriter::AppendLengthPrefixedString(out, std::string(c.length, 'x'));
        // This has to be an ASSERT: the size check guarantees that out holds at least the prefix,
        // which keeps the iterator range below inside the vector.
        ASSERT_EQ(out.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + c.prefix.size()), c.prefix) << c.length;
    }
}

// Two elements are stored in a backing array of Length 4, while _size stays 2. The two unused
// slots become a single null-run record with count 2. The boxed ints carry no ObjectId, so the
// array, with id 2, is the only object besides the root.
TEST(NrbfWriter, ArrayListOfBoxedIntsGetsGrowthSlotsAsANullRun) {
    NrbfDocument document;
    document.root = NrbfCollections::AddArrayList(
        document, {NrbfValue::Primitive(NrbfPrimitive::Int32(0)), NrbfValue::Primitive(NrbfPrimitive::Int32(3))});
    auto expected = NrbfBytes()
                        .Header(1)
                        .U8(4).I32(1).Str("System.Collections.ArrayList")    // SystemClassWithMembersAndTypes
                        .I32(3).Str("_items").Str("_size").Str("_version")
                        .Raw({5, 0, 0})                                        // ObjectArray, Primitive, Primitive
                        .Raw({8, 8})                                           // Int32, Int32
                        .Reference(2).I32(2).I32(2)                            // _items → 2, _size 2, _version 2
                        .U8(16).I32(2).I32(4)                                  // ArraySingleObject, ObjectId 2, Length 4
                        .BoxedInt32(0).BoxedInt32(3)
                        .U8(13).U8(2)                                          // ObjectNullMultiple256: 2
                        .End()
                        .bytes;
    EXPECT_EQ(NrbfWriter::Write(document), expected);
}

// Type details follow the seven type bytes only for members that need them: primitives give a type
// code, system classes give a name and object arrays give nothing, so five entries serve seven
// members. Both arrays get their ids, 2 and 3, when the root refers to them, which is why the key
// string inside the first array is 4.
TEST(NrbfWriter, HashtableWithStringKeys) {
    NrbfDocument document;
    document.root = NrbfCollections::AddHashtable(document, {{"star", NrbfValue::Primitive(NrbfPrimitive::Int32(3))}});
    auto expected = NrbfBytes()
                        .Header(1)
                        .U8(4).I32(1).Str("System.Collections.Hashtable")
                        .I32(7).Str("LoadFactor").Str("Version").Str("Comparer").Str("HashCodeProvider")
                        .Str("HashSize").Str("Keys").Str("Values")
                        .Raw({0, 0, 3, 3, 0, 5, 5})                  // Primitive ×2, SystemClass ×2, Primitive, ObjectArray ×2
                        .U8(11).U8(8)                                 // Single, Int32
                        .Str("System.Collections.IComparer").Str("System.Collections.IHashCodeProvider")
                        .U8(8)                                        // Int32
                        .F32(0.72f).I32(1).Null().Null().I32(3)       // LoadFactor, Version, no comparers, HashSize
                        .Reference(2).Reference(3)
                        .U8(16).I32(2).I32(1).String(4, "star")       // Keys
                        .U8(16).I32(3).I32(1).BoxedInt32(3)           // Values
                        .End()
                        .bytes;
    EXPECT_EQ(NrbfWriter::Write(document), expected);
}

TEST(NrbfWriter, FoldsNullRunsByLength) {
    struct Case {
        std::size_t nulls;
        std::vector<std::uint8_t> records;
    };
    // The record depends on the run length: one null is a bare type byte, 2 to 255 fit a one-byte
    // count, and from 256 on the count takes four bytes, low byte first. For example, 70000 is
    // 0x00011170, written 70 11 01 00.
    const Case cases[] = {
        {1, {10}},                           // ObjectNull
        {2, {13, 2}},                        // ObjectNullMultiple256
        {255, {13, 255}},
        {256, {14, 0x00, 0x01, 0x00, 0x00}}, // ObjectNullMultiple
        {70000, {14, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        NrbfDocument document;
        NrbfArray array;
        // The slots stay default-constructed, and the writer has to treat such values as nulls.
        array.elements.resize(c.nulls);
        document.root = document.Add(std::move(array));
        // The builder stops before the end record because the null records of the case come next;
        // the closing byte 11 is then pushed by hand.
        auto expected = NrbfBytes().Header(1).U8(16).I32(1).I32(static_cast<std::int32_t>(c.nulls)).bytes;
        expected.insert(expected.end(), c.records.begin(), c.records.end());
        expected.push_back(11);
        EXPECT_EQ(NrbfWriter::Write(document), expected) << c.nulls << " nulls";
    }
}

// A Point is written in place, where a reference type would leave a reference and follow later.
// The first one, id 3, spells out its name, members and library. The second has the same layout,
// so its record holds only its own id 4, the id 3 whose metadata it reuses, and the value 9. One
// library record serves both classes.
TEST(NrbfWriter, ValueTypesGoInlineAndRepeatTheirMetadataById) {
    NrbfDocument document;
    // Captures the document by reference, so each call adds a separate object to it. Both points
    // are added before Pair, yet Pair is written with id 1: ids follow the walk from the root, not
    // the order of the Add calls.
    auto point = [&document](std::int32_t x) {
        NrbfClass value;
        value.name = "Point";
        value.libraryName = "Lib";
        value.isValueType = true;
        value.Add("x", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Primitive(NrbfPrimitive::Int32(x)));
        return document.Add(std::move(value));
    };
    NrbfClass pair;
    pair.name = "Pair";
    pair.libraryName = "Lib";
    pair.Add("a", NrbfMemberType::Class("Point", "Lib"), point(7));
    pair.Add("b", NrbfMemberType::Class("Point", "Lib"), point(9));
    document.root = document.Add(std::move(pair));
    auto expected = NrbfBytes()
                        .Header(1)
                        .Library(2, "Lib")
                        .U8(5).I32(1).Str("Pair").I32(2).Str("a").Str("b")
                        .Raw({4, 4})                                   // Class, Class
                        .Str("Point").I32(2).Str("Point").I32(2)       // ClassTypeInfo: name, LibraryId
                        .I32(2)
                        .U8(5).I32(3).Str("Point").I32(1).Str("x").U8(0).U8(8).I32(2).I32(7)
                        .U8(1).I32(4).I32(3).I32(9)                    // ClassWithId 4 using metadata of 3
                        .End()
                        .bytes;
    EXPECT_EQ(NrbfWriter::Write(document), expected);
}

TEST(NrbfWriter, ObjectsReferencedTwiceAreWrittenOnce) {
    NrbfDocument document;
    // The value is copied into both members and both copies stand for the same object, so the
    // stream has two references to id 2 and one array record. The empty array is just its header
    // with Length 0, with no element or null records after it.
    NrbfValue shared = document.Add(NrbfArray{});
    NrbfClass holder;
    // With no library name set, the class is written as record type 4, which has no LibraryId, and
    // the stream has no library record.
    holder.name = "System.Holder";
    holder.Add("first", NrbfMemberType::ObjectArray(), shared);
    holder.Add("second", NrbfMemberType::ObjectArray(), shared);
    document.root = document.Add(std::move(holder));
    auto expected = NrbfBytes()
                        .Header(1)
                        .U8(4).I32(1).Str("System.Holder").I32(2).Str("first").Str("second").Raw({5, 5})
                        .Reference(2).Reference(2)
                        .U8(16).I32(2).I32(0)
                        .End()
                        .bytes;
    EXPECT_EQ(NrbfWriter::Write(document), expected);
}

} // namespace
} // namespace qt
