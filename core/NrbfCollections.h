#pragma once
// The two .NET collections the save files hold, in the member layout their own serialisation uses:
// System.Collections.ArrayList (_items, _size, _version) and System.Collections.Hashtable (LoadFactor,
// Version, Comparer, HashCodeProvider, HashSize, Keys, Values).

#include "core/NrbfDocument.h"

#include <string>
#include <utility>
#include <vector>

namespace qt {

/// Builds and reads ArrayList and string-keyed Hashtable objects of an NrbfDocument.
class NrbfCollections {
public:
    static constexpr const char* ArrayListClass = "System.Collections.ArrayList";
    static constexpr const char* HashtableClass = "System.Collections.Hashtable";

    using Entries = std::vector<std::pair<std::string, NrbfValue>>;

    /// Adds an ArrayList holding the items (boxed primitives, strings, nulls or objects).
    static NrbfValue AddArrayList(NrbfDocument& document, std::vector<NrbfValue> items);
    /// Adds a Hashtable with string keys, keys in the order given.
    static NrbfValue AddHashtable(NrbfDocument& document, const Entries& entries);

    /// The items of a list: an ArrayList (or any class with _items and _size, as List<T> has) or a bare
    /// array. False with a reason when the value is neither or is inconsistent.
    static bool ReadList(const NrbfDocument& document, const NrbfValue& list, std::vector<NrbfValue>& items,
                         std::string& error);
    /// The entries of a Hashtable whose keys are strings, in the order of its Keys array.
    static bool ReadHashtable(const NrbfDocument& document, const NrbfValue& table, Entries& entries,
                              std::string& error);
};

} // namespace qt
