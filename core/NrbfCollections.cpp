/*
 * Converts between plain vectors and the object layout that .NET uses for ArrayList and Hashtable.
 * The Add methods put the element arrays into the document first, then a class object whose
 * members refer to them, and return a reference to that class. The Read methods follow the
 * references back through ArrayOf and ClassOf and check that sizes agree before copying. Their
 * failures come back as false with a reason in `error`.
 */
#include "core/NrbfCollections.h"

#include <optional>

namespace qt {

namespace {

// The bucket count the .NET Hashtable reaches after that many inserts (load factor 0.72, growth to
// the next prime at least twice as large); a reader rebuilds its buckets from it.
std::int32_t HashSizeFor(std::size_t count) {
    auto isPrime = [](std::int32_t n) {
        for (std::int32_t d = 2; d * d <= n; ++d)
            if (n % d == 0) return false;
        return true;
    };
    std::int32_t size = 3;
    std::size_t inserted = 0;
    while (inserted < count) {
        // The limit is tested before each insert and rounds down. Size 3 allows 3 * 72 / 100 = 2
        // entries, so the third insert doubles it to 6 and moves on to the prime 7; 7 allows 5, so
        // the sixth goes from 14 to 17.
        if (inserted >= static_cast<std::size_t>(size * 72 / 100)) {
            std::int32_t next = size * 2;
            while (!isPrime(next)) ++next;
            size = next;
        }
        ++inserted;
    }
    return size;
}

NrbfValue ObjectArray(NrbfDocument& document, std::vector<NrbfValue> elements) {
    NrbfArray array;
    array.elementType = NrbfMemberType::Object();
    array.lengths.push_back(static_cast<std::int32_t>(elements.size()));
    array.elements = std::move(elements);
    return document.Add(std::move(array));
}

const NrbfArray* MemberArray(const NrbfDocument& document, const NrbfClass& object, const char* member,
                             std::string& error) {
    const NrbfValue* value = object.Find(member);
    const NrbfArray* array = value ? document.ArrayOf(*value) : nullptr;
    if (!array) error = object.name + " has no array in " + member;
    return array;
}

} // namespace

NrbfValue NrbfCollections::AddArrayList(NrbfDocument& document, std::vector<NrbfValue> items) {
    // The count is taken before padding, as _size must tell used slots from spare ones: 5 items
    // give 8 slots, 3 of them null, and _size 5.
    const std::size_t size = items.size();
    // An ArrayList grows from 4 slots by doubling; the unused slots are written as nulls.
    std::size_t capacity = size == 0 ? 0 : 4;
    while (capacity < size) capacity *= 2;
    items.resize(capacity);
    NrbfValue itemsArray = ObjectArray(document, std::move(items));

    NrbfClass list;
    list.name = ArrayListClass;
    list.Add("_items", NrbfMemberType::ObjectArray(), itemsArray);
    list.Add("_size", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
             NrbfValue::Primitive(NrbfPrimitive::Int32(static_cast<std::int32_t>(size))));
    // ArrayList raises _version with each Add, so a list built item by item ends with its count
    // here.
    list.Add("_version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
             NrbfValue::Primitive(NrbfPrimitive::Int32(static_cast<std::int32_t>(size))));
    return document.Add(std::move(list));
}

NrbfValue NrbfCollections::AddHashtable(NrbfDocument& document, const Entries& entries) {
    std::vector<NrbfValue> keys;
    std::vector<NrbfValue> values;
    // Keys and values are split into two arrays where equal indexes belong together, so both must
    // grow in step.
    for (const auto& [key, value] : entries) {
        keys.push_back(NrbfValue::String(key));
        values.push_back(value);
    }
    NrbfValue keysArray = ObjectArray(document, std::move(keys));
    NrbfValue valuesArray = ObjectArray(document, std::move(values));

    NrbfClass table;
    table.name = HashtableClass;
    table.Add("LoadFactor", NrbfMemberType::Primitive(NrbfPrimitiveType::Single),
              NrbfValue::Primitive(NrbfPrimitive::Single(0.72f)));
    table.Add("Version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
              NrbfValue::Primitive(NrbfPrimitive::Int32(static_cast<std::int32_t>(entries.size()))));
    table.Add("Comparer", NrbfMemberType::SystemClass("System.Collections.IComparer"), NrbfValue::Null());
    table.Add("HashCodeProvider", NrbfMemberType::SystemClass("System.Collections.IHashCodeProvider"),
              NrbfValue::Null());
    table.Add("HashSize", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
              NrbfValue::Primitive(NrbfPrimitive::Int32(HashSizeFor(entries.size()))));
    table.Add("Keys", NrbfMemberType::ObjectArray(), keysArray);
    table.Add("Values", NrbfMemberType::ObjectArray(), valuesArray);
    return document.Add(std::move(table));
}

bool NrbfCollections::ReadList(const NrbfDocument& document, const NrbfValue& list, std::vector<NrbfValue>& items,
                               std::string& error) {
    if (const NrbfArray* array = document.ArrayOf(list)) {
        items = array->elements;
        return true;
    }
    const NrbfClass* object = document.ClassOf(list);
    if (!object) {
        error = "a list is expected";
        return false;
    }
    const NrbfArray* array = MemberArray(document, *object, "_items", error);
    if (!array) return false;
    const NrbfValue* size = object->Find("_size");
    const NrbfPrimitive* sizeValue = size ? size->AsPrimitive() : nullptr;
    std::optional<std::int64_t> count = sizeValue ? sizeValue->AsInteger() : std::nullopt;
    // The sign is tested before the cast, since a negative count would turn into a huge unsigned
    // one. Passing this check keeps the range copied below inside the array; 8 slots with _size 5
    // yield the first 5 items.
    if (!count || *count < 0 || static_cast<std::uint64_t>(*count) > array->elements.size()) {
        error = object->name + " has a _size that does not fit its _items";
        return false;
    }
    items.assign(array->elements.begin(), array->elements.begin() + static_cast<std::ptrdiff_t>(*count));
    return true;
}

bool NrbfCollections::ReadHashtable(const NrbfDocument& document, const NrbfValue& table, Entries& entries,
                                    std::string& error) {
    const NrbfClass* object = document.ClassOf(table);
    if (!object) {
        error = "a Hashtable is expected";
        return false;
    }
    const NrbfArray* keys = MemberArray(document, *object, "Keys", error);
    // Values is looked up only when Keys was found, so `error` keeps the first reason.
    const NrbfArray* values = keys ? MemberArray(document, *object, "Values", error) : nullptr;
    if (!values) return false;
    if (keys->elements.size() != values->elements.size()) {
        error = object->name + " has " + std::to_string(keys->elements.size()) + " keys but " +
                std::to_string(values->elements.size()) + " values";
        return false;
    }
    // Earlier failures leave `entries` as it was; a key that is not a string, met below, leaves
    // the entries read before it, so use them only on true.
    entries.clear();
    for (std::size_t i = 0; i < keys->elements.size(); ++i) {
        const std::string* key = keys->elements[i].AsString();
        if (!key) {
            error = object->name + " has a key that is not a string";
            return false;
        }
        entries.emplace_back(*key, values->elements[i]);
    }
    return true;
}

} // namespace qt
