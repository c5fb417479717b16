/*
 * Records which cells of a picture rectangles have touched, then turns the marked cells into few
 * pixel rectangles. Mark rounds generously outwards and may include untouched neighbours. Spans
 * joins cells along a row, then equal runs down the rows.
 */
#include "engine/render/CoverageGrid.h"

#include <algorithm>
#include <cmath>

namespace qt {

void CoverageGrid::Mark(float x0, float y0, float x1, float y1) {
    if (marked_.empty() || x1 <= 0 || y1 <= 0 || x0 >= width_ || y0 >= height_) return;
    // One pixel of margin: an edge rounded outwards still lies in a marked cell.
    const int c0 = std::max(0, static_cast<int>(std::floor(x0 - 1)) / Cell), r0 = std::max(0, static_cast<int>(std::floor(y0 - 1)) / Cell);
    // With x1 = 31 the margin gives 32 / 32 = 1, so column 1 is marked too.
    const int c1 = std::min(columns_ - 1, static_cast<int>(std::ceil(x1 + 1)) / Cell);
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::ceil(y1 + 1)) / Cell);
    for (int r = r0; r <= r1; ++r) std::fill(marked_.begin() + r * columns_ + c0, marked_.begin() + r * columns_ + c1 + 1, 1);
}

std::vector<CoverageGrid::Span> CoverageGrid::Spans() const {
    std::vector<Span> spans;
    for (int r = 0; r < rows_; ++r) {
        const int y = r * Cell, h = std::min(Cell, height_ - y);
        for (int c = 0; c < columns_;) {
            if (!marked_[r * columns_ + c]) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < columns_ && marked_[r * columns_ + c]) ++c;
            const int x = first * Cell;
            // In a picture 100 wide, the fourth cell would end at 128; the run is cut at 100.
            const int w = std::min(c * Cell, width_) - x;
            // A span just below the same span grows it.
            if (!spans.empty() && spans.back().x == x && spans.back().w == w && spans.back().y + spans.back().h == y) {
                // Just the latest span is compared, so two rows that both hold the same two runs
                // stay four spans.
                spans.back().h += h;
            } else {
                spans.push_back({x, y, w, h});
            }
        }
    }
    return spans;
}

} // namespace qt
