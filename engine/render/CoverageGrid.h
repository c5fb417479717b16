#pragma once
// Which parts of a picture have been drawn on: a grid of square cells, marked by the rectangles
// drawn. A cached layer is shown cell span by cell span, so untouched parts cost no fill.

#include <cstdint>
#include <vector>

namespace qt {

/// Cells of `cell` pixels over a width x height picture.
class CoverageGrid {
public:
    static constexpr int Cell = 32;

    CoverageGrid() = default;
    CoverageGrid(int width, int height)
        : width_(width), height_(height), columns_((width + Cell - 1) / Cell), rows_((height + Cell - 1) / Cell),
          marked_(static_cast<std::size_t>(columns_) * rows_, 0) {}

    /// Marks the cells the pixel rectangle [x0, x1) x [y0, y1) touches.
    void Mark(float x0, float y0, float x1, float y1);
    /// Runs of marked cells, row by row, as pixel rectangles (x, y, w, h) inside the picture.
    struct Span {
        int x, y, w, h;
    };
    std::vector<Span> Spans() const;

private:
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<std::uint8_t> marked_;
};

} // namespace qt
