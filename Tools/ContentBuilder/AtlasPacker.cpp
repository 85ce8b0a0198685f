#include "Tools/ContentBuilder/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace Orvex {
namespace {

// A stretch of the skyline: the columns from left, width wide, are taken down to the row top.
struct Segment {
    int32_t left, width, top;
};

// The rows taken under the columns from left, width wide; nothing when they run past the page.
std::optional<int32_t> TopOver(const std::vector<Segment>& skyline, size_t first, int32_t width, int32_t pageWidth) {
    const int32_t left = skyline[first].left;
    if (left + width > pageWidth)
        return std::nullopt;
    int32_t top = 0;
    for (size_t at = first; at < skyline.size() && skyline[at].left < left + width; ++at)
        top = std::max(top, skyline[at].top);
    return top;
}

// The skyline after a sprite took the columns from place.left, width wide, down to bottom.
void Raise(std::vector<Segment>& skyline, AtlasPlace place, int32_t width, int32_t bottom) {
    const int32_t right = place.left + width;
    std::vector<Segment> raised;
    for (const Segment& segment : skyline) {
        const int32_t end = segment.left + segment.width;
        if (end <= place.left || segment.left >= right) {
            raised.push_back(segment);
            continue;
        }
        if (segment.left < place.left)
            raised.push_back({segment.left, place.left - segment.left, segment.top});
        if (segment.left <= place.left)
            raised.push_back({place.left, width, bottom});
        if (end > right)
            raised.push_back({right, end - right, segment.top});
    }
    // Neighbours at one height are one stretch.
    skyline.clear();
    for (const Segment& segment : raised)
        if (!skyline.empty() && skyline.back().top == segment.top)
            skyline.back().width += segment.width;
        else
            skyline.push_back(segment);
}

// Each size in the order given at the lowest place the skyline offers it, the leftmost of equals.
AtlasPage PackOnWidth(std::span<const AtlasSize> sizes, const std::vector<size_t>& order, int32_t pageWidth) {
    AtlasPage page{0, 0, std::vector<AtlasPlace>(sizes.size())};
    std::vector<Segment> skyline{{0, pageWidth, 0}};
    for (const size_t index : order) {
        const AtlasSize size = sizes[index];
        AtlasPlace best{0, -1};
        for (size_t first = 0; first < skyline.size(); ++first) {
            const std::optional<int32_t> top = TopOver(skyline, first, size.width, pageWidth);
            if (top && (best.top < 0 || *top < best.top))
                best = {skyline[first].left, *top};
        }
        page.places[index] = best;
        Raise(skyline, best, size.width, best.top + size.height);
        page.width = std::max(page.width, best.left + size.width);
        page.height = std::max(page.height, best.top + size.height);
    }
    return page;
}

// Every page width worth a try, from the widest sprite's to the row of them all; a step of a few
// texels misses little area and keeps the builder quick.
constexpr int32_t kWidthStep = 4;

} // namespace

AtlasPage PackAtlasPage(std::span<const AtlasSize> sizes) {
    if (sizes.empty())
        return {};
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sizes[a].height != sizes[b].height ? sizes[a].height > sizes[b].height
                                                  : sizes[a].width > sizes[b].width;
    });
    int32_t widest = 0, row = 0;
    for (const AtlasSize& size : sizes) {
        widest = std::max(widest, size.width);
        row += size.width;
    }
    AtlasPage best;
    const auto smaller = [](const AtlasPage& page, const AtlasPage& than) {
        const int64_t area = int64_t(page.width) * page.height, thanArea = int64_t(than.width) * than.height;
        return area != thanArea ? area < thanArea : page.width + page.height < than.width + than.height;
    };
    for (int32_t width = widest;; width = std::min(row, width + kWidthStep)) {
        AtlasPage page = PackOnWidth(sizes, order, width);
        if (best.places.empty() || smaller(page, best))
            best = std::move(page);
        if (width == row)
            break;
    }
    return best;
}

} // namespace Orvex
