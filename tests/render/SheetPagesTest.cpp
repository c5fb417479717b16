// Small sheets copied onto shared pages: each copy keeps its pixels, its gutter repeats its edge,
// copies never overlap, and what does not fit goes elsewhere.

#include "engine/render/SheetPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qt::test {
namespace {

/// A sheet whose every pixel differs from its neighbours, so a shifted copy shows.
Texture Sheet(int w, int h) {
    Image image(w, h);
    // The casts wrap, so red steps by 7 modulo 256: at x = 37 it is 260, stored as 4. Alpha
    // alternates between 128 and 255 by column.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, {static_cast<unsigned char>(x * 7 + 1), static_cast<unsigned char>(y * 5 + 1),
                                  static_cast<unsigned char>((x + y) % 251), static_cast<unsigned char>(128 + x % 2 * 127)});
    return Texture("sheet", std::move(image));
}

/// True when every pixel of the sheet is at `place`, and the gutter around it repeats the nearest edge pixel.
::testing::AssertionResult CopiedWithGutter(const Image& sheet, const PagePlace& place, bool wholeSheet) {
    const Image& page = place.page->image();
    const int g = SheetPages::kGutter, w = sheet.width(), h = sheet.height();
    for (int y = -g; y < h + g; ++y)
        for (int x = -g; x < w + g; ++x) {
            // The gutter counts as edge along with the sheet's outermost ring. With wholeSheet
            // false only the inside is skipped, which spares about a million comparisons for a
            // 1000x1000 sheet.
            const bool edge = x < 1 || y < 1 || x >= w - 1 || y >= h - 1;
            if (!wholeSheet && !edge) continue;
            // Clamping gives the gutter its expected pixel: x = -1 reads column 0, x = w reads
            // column w - 1, and a gutter corner reads the sheet's corner.
            const Pixel want = sheet.GetPixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
            if (page.GetPixel(place.x + x, place.y + y) != want)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " of the sheet's cell";
        }
    return ::testing::AssertionSuccess();
}

TEST(SheetPagesTest, SheetsShareAPageUntilItIsFullAndBigOnesStayOff) {
    struct Case {
        int w, h;
        int page; // -1: not placed
    };
    constexpr int half = SheetPages::kPageSize / 2;
    // A side of exactly half a page is accepted, one pixel more is not. Four 1000x1000 sheets go
    // on page 0 and the fifth opens page 1.
    const std::vector<Case> cases = {
        {3, 2, 0},       {1, 1, 0},       {half + 1, 4, -1}, {4, half + 1, -1}, {1000, 1000, 0}, {1000, 1000, 0},
        {1000, 1000, 0}, {1000, 1000, 0}, {1000, 1000, 1},  {5, 3, 0}, // the first page's last row still has room
        {half, half, 1},
    };
    SheetPages pages;
    // Holding the pages keeps them alive, so the raw pointers in the cells stay valid. Case::page
    // is an index into this order of first appearance.
    std::vector<std::shared_ptr<Texture>> seenPages;
    struct Cell {
        Texture* page;
        int x0, y0, x1, y1;
    };
    std::vector<Cell> cells;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        const Texture sheet = Sheet(c.w, c.h);
        const auto place = pages.Add(sheet);
        ASSERT_EQ(place.has_value(), c.page >= 0) << what;
        if (!place) continue;
        if (std::find(seenPages.begin(), seenPages.end(), place->page) == seenPages.end()) seenPages.push_back(place->page);
        // Guards the index below: a case that expects page 1 while only page 0 has been seen stops
        // the test here.
        ASSERT_LT(c.page, static_cast<int>(seenPages.size())) << what;
        EXPECT_EQ(seenPages[c.page].get(), place->page.get()) << what;
        EXPECT_EQ(place->page->width(), SheetPages::kPageSize);
        EXPECT_TRUE(CopiedWithGutter(sheet.image(), *place, c.w * c.h < 100)) << what;

        const int g = SheetPages::kGutter;
        const Cell cell{place->page.get(), place->x - g, place->y - g, place->x + c.w + g, place->y + c.h + g};
        EXPECT_TRUE(cell.x0 >= 0 && cell.y0 >= 0 && cell.x1 <= SheetPages::kPageSize && cell.y1 <= SheetPages::kPageSize) << what;
        // Cells are half-open and include their gutters, so neighbours may touch: spans 0 to 5 and
        // 5 to 8 do not overlap, as 5 < 5 is false.
        for (const Cell& other : cells)
            EXPECT_FALSE(other.page == cell.page && cell.x0 < other.x1 && other.x0 < cell.x1 && cell.y0 < other.y1 &&
                         other.y0 < cell.y1)
                << what << " overlaps an earlier sheet";
        cells.push_back(cell);
    }
    EXPECT_EQ(seenPages.size(), 2u);
    EXPECT_FALSE(pages.Add(*Texture::Placeholder())) << "the placeholder stays its own texture";
}

TEST(SheetPagesTest, AddingASheetRedrawsThePage) {
    SheetPages pages;
    const auto first = pages.Add(Sheet(2, 2));
    ASSERT_TRUE(first);
    // Read before the second Add, since both places refer to one page and would show the same
    // stamp afterwards.
    const auto stamp = first->page->stamp();
    const auto second = pages.Add(Sheet(3, 3));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page.get(), first->page.get());
    EXPECT_NE(first->page->stamp(), stamp) << "an uploaded page must be sent again";
}

} // namespace
} // namespace qt::test
