/*
 * Packs small sheets onto shared page textures, each with a border of repeated edge pixels. Add
 * tries the existing pages in order and opens a new one when none has room; Reserve picks the
 * cell, CopyWithGutter fills it, and Apply follows once the pixels are written. The place returned
 * is the sheet's own corner, inside the gutter.
 */
#include "engine/render/SheetPages.h"

#include <algorithm>
#include <string>

namespace qt {

std::optional<PagePlace> SheetPages::Add(const Texture& sheet) {
    if (sheet.isPlaceholder() || sheet.image().empty() || sheet.width() > kPageSize / 2 ||
        sheet.height() > kPageSize / 2)
        return std::nullopt;
    const int w = sheet.width() + 2 * kGutter, h = sheet.height() + 2 * kGutter;
    std::optional<std::pair<int, int>> corner;
    Page* page = nullptr;
    for (Page& p : pages_) {
        if ((corner = Reserve(p, w, h))) {
            page = &p;
            break;
        }
    }
    if (!page) {
        const std::string name = "sheet page " + std::to_string(pages_.size());
        pages_.push_back({std::make_shared<Texture>(name, Image(kPageSize, kPageSize))});
        page = &pages_.back();
        corner = Reserve(*page, w, h);
        if (!corner) return std::nullopt; // a fresh page holds any sheet let in above
    }
    const int x = corner->first + kGutter, y = corner->second + kGutter;
    CopyWithGutter(sheet.image(), page->texture->pixels(), x, y);
    page->texture->Apply();
    return PagePlace{page->texture, x, y};
}

// Cells fill a shelf from left to right, and closed shelves are not revisited. With w 1004 and h
// 504, two cells lie at x 0 and 1004; a third would reach 3012, past 2048, so it opens a shelf at
// y 504.
std::optional<std::pair<int, int>> SheetPages::Reserve(Page& page, int w, int h) {
    if (page.shelfX + w > kPageSize) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h > kPageSize) return std::nullopt;
    const std::pair<int, int> corner{page.shelfX, page.shelfY};
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return corner;
}

void SheetPages::CopyWithGutter(const Image& sheet, Image& page, int x, int y) {
    page.Blit(sheet, x, y);
    const int w = sheet.width(), h = sheet.height();
    for (int sy = -kGutter; sy < h + kGutter; ++sy) {
        const bool rowInside = sy >= 0 && sy < h;
        for (int sx = -kGutter; sx < w + kGutter; ++sx) {
            // Jumps from the left gutter to the right one: for w 100, sx runs -2, -1, 100, 101.
            if (rowInside && sx == 0) sx = w; // the sheet itself is copied already
            if (sx >= w + kGutter) break;
            page.SetPixel(x + sx, y + sy, sheet.GetPixel(std::clamp(sx, 0, w - 1), std::clamp(sy, 0, h - 1)));
        }
    }
}

} // namespace qt
