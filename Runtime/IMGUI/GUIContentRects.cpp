/*
 * Computes where an image and a text go inside a rectangle, by arithmetic alone and with no shared
 * state. CalcContentRects first drops or shrinks the image, then measures the combined block, then
 * anchors that block as a whole, and last places both parts within it. The measuring uses the
 * shrunken image size, so the steps can't be swapped.
 */
#include "Runtime/IMGUI/GUIContentRects.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Both tables run row by row: anchor 5 gives 1.0 across and 0.5 down, the right end of the middle
// row.
constexpr float kHorizontalFactors[9] = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f};
constexpr float kVerticalFactors[9] = {0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f};

float Round(float value) {
    // Halves go up for negative values too: 2.5 becomes 3 and -2.5 becomes -2.
    return std::floor(value + 0.5f);
}

float FitFactor(const Rectf& p, float iw, float ih, float tw, float th, int32_t position) {
    float s = 1.0f;
    if (position == kImageLeft)
        s = std::min(p.height / ih, (p.width - tw) / iw);
    else if (position == kImageAbove)
        s = std::min(p.width / iw, (p.height - th) / ih);
    else if (position == kImageOnly)
        s = std::min(p.width / iw, p.height / ih);
    // The upper limit keeps a small image from being enlarged; the lower one catches text larger
    // than the rectangle, which makes the quotient negative. A 40 x 40 image left of 30 wide text
    // in a 100 x 20 rectangle gets min(0.5, 1.75) = 0.5, so 20 x 20.
    return std::clamp(s, 0.0f, 1.0f);
}

} // namespace

float GetAnchorHorizontalFactor(int32_t anchor) {
    return anchor >= 0 && anchor < 9 ? kHorizontalFactors[anchor] : 0.0f;
}

float GetAnchorVerticalFactor(int32_t anchor) {
    return anchor >= 0 && anchor < 9 ? kVerticalFactors[anchor] : 0.0f;
}

GUIContentRects CalcContentRects(const Rectf& p, float iw, float ih, float tw, float th, int32_t position,
                                 int32_t anchor, float offsetX, float offsetY) {
    // Clearing both edges together lets the width test below stand for the whole image and keeps
    // FitFactor from dividing by zero.
    if (iw <= 0.0f || ih <= 0.0f)
        iw = ih = 0.0f;
    if (iw > 0.0f && position != kTextOnly) {
        const float s = FitFactor(p, iw, ih, tw, th, position);
        iw = Round(iw * s);
        ih = Round(ih * s);
    }
    GUIContentRects rects;
    float& cw = rects.contentWidth;
    float& ch = rects.contentHeight;
    switch (position) {
        case kImageLeft: cw = tw + iw; ch = std::max(ih, th); break;
        case kImageAbove: cw = std::max(iw, tw); ch = ih + th; break;
        case kImageOnly: cw = iw; ch = ih; break;
        case kTextOnly: cw = tw; ch = th; break;
        default: return rects;
    }
    // The factor shares out the space left over: 100 wide with 40 of content and factor 0.5 starts
    // 30 in. Content wider than the rectangle makes this negative and overhangs it.
    const float x = Round(p.x + (p.width - cw) * GetAnchorHorizontalFactor(anchor) + offsetX);
    const float y = Round(p.y + (p.height - ch) * GetAnchorVerticalFactor(anchor) + offsetY);
    const auto place = [](Rectf& rect, float rx, float ry, float w, float h) {
        // A part without width keeps the rectangle that GUIContentRects was built with.
        if (w > 0.0f)
            rect = {rx, ry, w, h};
    };
    if (position == kImageLeft) {
        place(rects.image, x, y + (ch - ih) / 2.0f, iw, ih);
        place(rects.text, iw > 0.0f ? x + iw + 1.0f : x, y + (ch - th) / 2.0f, tw, th);
    } else if (position == kImageAbove) {
        place(rects.image, Round(x + (cw - iw) / 2.0f), y, iw, ih);
        place(rects.text, Round(x + (cw - tw) / 2.0f), y + ih, tw, th);
    } else if (position == kImageOnly) {
        place(rects.image, x, y, iw, ih);
    } else {
        place(rects.text, x, y, tw, th);
    }
    return rects;
}

} // namespace Orvex
