#include "Runtime/Meshes/TriangleStrips.h"

#include "Runtime/Meshes/TriangleStripBuilder.h"

namespace Orvex {

namespace {

template <class Emit>
void ForEachStripTriangle(const uint16_t* strip, size_t count, Emit emit) {
    for (size_t i = 0; i + 2 < count; ++i) {
        const uint16_t a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (a == b || b == c || a == c)
            continue;
        if (i % 2 == 0)
            emit(a, b, c);
        else
            emit(b, a, c);
    }
}

} // namespace

size_t CountTrianglesInStrip(const uint16_t* strip, size_t count) {
    size_t triangles = 0;
    ForEachStripTriangle(strip, count, [&](uint16_t, uint16_t, uint16_t) { ++triangles; });
    return triangles;
}

uint16_t* StripToTriangleList(const uint16_t* strip, size_t count, uint16_t* output) {
    ForEachStripTriangle(strip, count, [&](uint16_t a, uint16_t b, uint16_t c) {
        *output++ = a;
        *output++ = b;
        *output++ = c;
    });
    return output;
}

uint32_t* StripToTriangleList32(const uint16_t* strip, size_t count, uint32_t* output) {
    ForEachStripTriangle(strip, count, [&](uint16_t a, uint16_t b, uint16_t c) {
        *output++ = a;
        *output++ = b;
        *output++ = c;
    });
    return output;
}

void AppendStripAsTriangles(const uint16_t* strip, size_t count, std::vector<uint32_t>& output) {
    const size_t first = output.size();
    output.resize(first + 3 * CountTrianglesInStrip(strip, count));
    StripToTriangleList32(strip, count, output.data() + first);
}

bool ConvertTrianglesToStrip(const uint32_t* indices, size_t count, std::vector<uint32_t>& strip) {
    strip.clear();
    if (count == 0)
        return false;
    TriangleStripBuilder builder;
    TriangleStripBuilder::Output result;
    if (!builder.Init({static_cast<uint32_t>(count / 3), indices, nullptr}) || !builder.Compute(result) ||
        result.stripCount != 1)
        return false;
    strip.assign(result.stripIndices, result.stripIndices + result.stripLengths[0]);
    strip.shrink_to_fit();
    return true;
}

} // namespace Orvex
