#pragma once
// Shared page textures that small sprite sheets are copied onto, so sprites of several sheets are
// drawn from one texture (a texture switch between draws costs the GL driver more than the draw).
//
// Each sheet keeps its own pixels and gets a gutter of its edge pixels repeated around it, so
// linear filtering at a sheet's edge reads what clamp-to-edge read on the sheet's own texture.

#include "engine/render/Texture.h"

#include <memory>
#include <optional>
#include <vector>

namespace qt {

/// Where a sheet's copy lies: its top-left corner on a page.
struct PagePlace {
    std::shared_ptr<Texture> page;
    int x = 0, y = 0;
};

/// Pages filled shelf by shelf, in the order sheets are added.
class SheetPages {
public:
    static constexpr int kPageSize = 2048;
    /// Edge pixels repeated around each sheet; one is enough for a sample half a pixel outside.
    static constexpr int kGutter = 2;

    /// Copies `sheet` onto a page with room left; nothing for placeholders and for sheets wider or
    /// taller than half a page (they would leave little room for others).
    std::optional<PagePlace> Add(const Texture& sheet);

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    /// Reserves a w x h cell (gutter included) on `page`; its corner, or nothing when full.
    static std::optional<std::pair<int, int>> Reserve(Page& page, int w, int h);
    static void CopyWithGutter(const Image& sheet, Image& page, int x, int y);

    std::vector<Page> pages_;
};

} // namespace qt
