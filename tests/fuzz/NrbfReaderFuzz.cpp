// libFuzzer entry for the MS-NRBF reader. Any input must give a result without crashing, hanging or
// exhausting memory; a stream that reads must also survive the writer, and what the writer makes
// of it must read again.

#include "core/NrbfCollections.h"
#include "core/NrbfReader.h"
#include "core/NrbfWriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qt::NrbfReader::Result result = qt::NrbfReader::Read({data, size});
    if (!result.ok) {
        if (result.error.empty() || result.errorOffset > size) __builtin_trap();
        return 0;
    }
    // Walk every object the way the record decoders do.
    for (std::size_t i = 0; i < result.document.objects.size(); ++i) {
        qt::NrbfValue value = qt::NrbfValue::Object(i);
        std::vector<qt::NrbfValue> items;
        qt::NrbfCollections::Entries entries;
        std::string error;
        qt::NrbfCollections::ReadList(result.document, value, items, error);
        qt::NrbfCollections::ReadHashtable(result.document, value, entries, error);
    }
    std::vector<std::uint8_t> again = qt::NrbfWriter::Write(result.document);
    qt::NrbfReader::Result reread = qt::NrbfReader::Read(again);
    if (!reread.ok) __builtin_trap();
    return 0;
}
