// artpack: packs the rasterised sprites of one sheet into an atlas the engine reads.
//
//   artpack <sheet.sheet.json> <folder of <name>.png> <output base>
//
// writes <output base>.png and <output base>.atlas.json (see engine/render/SpriteSheet.h). The
// manifest names each sprite with its pivot and nine-slice border in source (1x) pixels and the
// rasterising "scale"; the atlas records pixelsPerUnit = 100 x scale, so art keeps its world size.
// Each sprite is padded and its edge pixels repeated outwards, so filtering never bleeds in a
// neighbour and tiles stay seamless.

#include "engine/FileSystem.h"
#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace qt;

namespace {

constexpr int kPad = 2;

struct Entry {
    std::string name;
    Image image;
    int x = 0, y = 0;
    nlohmann::json pivot, border;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "artpack: %s\n", message.c_str());
    return 1;
}

/// Places every entry on shelves of a square-ish atlas; returns its size.
std::pair<int, int> Pack(std::vector<Entry*>& entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) {
        return a->image.height() != b->image.height() ? a->image.height() > b->image.height() : a->name < b->name;
    });
    long long area = 0;
    int widest = 0;
    for (const Entry* e : entries) {
        area += (long long)(e->image.width() + 2 * kPad) * (e->image.height() + 2 * kPad);
        widest = std::max(widest, e->image.width() + 2 * kPad);
    }
    int width = 64;
    while ((long long)width * width < area * 5 / 4 || width < widest) width *= 2;
    int x = 0, y = 0, shelf = 0;
    for (Entry* e : entries) {
        const int w = e->image.width() + 2 * kPad, h = e->image.height() + 2 * kPad;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        e->x = x + kPad;
        e->y = y + kPad;
        x += w;
        shelf = std::max(shelf, h);
    }
    return {width, y + shelf};
}

/// Copies the sprite and repeats its outermost pixels into the padding around it.
void Place(Image& atlas, const Entry& e) {
    const int w = e.image.width(), h = e.image.height();
    for (int y = -kPad; y < h + kPad; ++y)
        for (int x = -kPad; x < w + kPad; ++x)
            atlas.SetPixel(e.x + x, e.y + y, e.image.GetPixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: artpack <sheet.sheet.json> <raster folder> <output base>");
    const std::string manifestPath = argv[1], rasterDir = argv[2], outBase = argv[3];
    auto text = FileSystem::ReadAll(manifestPath);
    if (!text) return Fail("cannot read " + manifestPath);
    nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
    if (manifest.is_discarded() || !manifest.contains("sprites") || !manifest["sprites"].is_object())
        return Fail(manifestPath + ": expected an object with \"sprites\"");
    const float scale = manifest.value("scale", 1.0f);

    std::vector<Entry> entries;
    for (const auto& [name, def] : manifest["sprites"].items()) {
        Entry e;
        e.name = name;
        std::string error;
        const std::string png = FileSystem::Join(rasterDir, name + ".png");
        e.image = Image::Load(png, &error);
        if (e.image.empty()) return Fail("cannot read " + png + ": " + error);
        e.pivot = def.value("pivot", nlohmann::json::array({0.5, 0.5}));
        if (def.contains("border")) {
            e.border = nlohmann::json::array();
            for (const auto& b : def["border"]) e.border.push_back(b.get<float>() * scale);
        }
        entries.push_back(std::move(e));
    }
    std::vector<Entry*> order;
    for (Entry& e : entries) order.push_back(&e);
    const auto [width, height] = Pack(order);

    Image atlas(width, height);
    nlohmann::json out = {{"pixelsPerUnit", 100 * scale}, {"sprites", nlohmann::json::object()}};
    for (const Entry& e : entries) {
        Place(atlas, e);
        nlohmann::json sprite = {{"x", e.x}, {"y", e.y}, {"w", e.image.width()}, {"h", e.image.height()}, {"pivot", e.pivot}};
        if (!e.border.is_null()) sprite["border"] = e.border;
        out["sprites"][e.name] = sprite;
    }
    std::string error;
    if (!atlas.SavePng(outBase + ".png", &error)) return Fail("cannot write " + outBase + ".png: " + error);
    if (!FileSystem::WriteAtomically(outBase + ".atlas.json", out.dump(1), &error))
        return Fail("cannot write " + outBase + ".atlas.json: " + error);
    return 0;
}
