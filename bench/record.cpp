// Saving and loading the player record with 200 level entries: the whole-file save every level end
// and coin change pays (serialise, flushed temporary file, rename, backup link), the load at start,
// and the two halves without the disk.

#include "core/Helper.h"
#include "core/NrbfReader.h"
#include "core/NrbfWriter.h"
#include "core/UserData.h"
#include "engine/Application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using qt::UserData;

UserData RecordWith200Levels() {
    UserData data;
    data.Reset();
    data.SetUsername("bench");
    data.SetSkinPurchasedIndexList({0, 1, 2, 3, 4, 5, 6, 7});
    for (int level = 1; level <= 200; ++level) data.MapsData().push_back(qt::LevelEntry(level, 1000 * level, level % 4));
    data.SetHightestLevel(200);
    return data;
}

// A data folder of its own for the run.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qt-bench-XXXXXX").string();
        std::string path = mkdtemp(pattern.data());
        qt::Application::SetPersistentDataPath(path);
        return path;
    }();
    return folder;
}

void BM_SaveRecord(benchmark::State& state) {
    Folder();
    const UserData data = RecordWith200Levels();
    for (auto _ : state) benchmark::DoNotOptimize(data.Save());
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
    Folder();
    RecordWith200Levels().Save();
    for (auto _ : state) {
        UserData data;
        benchmark::DoNotOptimize(qt::Helper::Load(UserData::UserDataFile, data));
    }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

void BM_SerialiseRecord(benchmark::State& state) {
    const UserData data = RecordWith200Levels();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto stream = qt::NrbfWriter::Write(data.ToNrbf());
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerialiseRecord)->Unit(benchmark::kMicrosecond);

void BM_ParseRecord(benchmark::State& state) {
    const auto stream = qt::NrbfWriter::Write(RecordWith200Levels().ToNrbf());
    for (auto _ : state) {
        auto result = qt::NrbfReader::Read(stream);
        std::string error;
        benchmark::DoNotOptimize(UserData::FromNrbf(result.document, error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ParseRecord)->Unit(benchmark::kMicrosecond);

} // namespace
