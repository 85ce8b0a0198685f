#include "Runtime/Meshes/TriangleStrips.h"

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

void AppendStripAsTriangles(const uint16_t* strip, size_t count, std::vector<uint32_t>& output) {
    output.reserve(output.size() + 3 * CountTrianglesInStrip(strip, count));
    ForEachStripTriangle(strip, count, [&](uint16_t a, uint16_t b, uint16_t c) {
        output.insert(output.end(), {a, b, c});
    });
}

} // namespace Orvex
