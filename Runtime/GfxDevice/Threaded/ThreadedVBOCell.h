// Runtime/GfxDevice/Threaded/ThreadedVBOCell.h
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

namespace Orvex {

class VBO;

// The real buffer of a threaded vertex buffer as the render thread knows it. It also keeps the
// render thread's copy of the last vertex and index data: a real buffer may go on drawing from the
// data it was given, which must then outlive the stream space it arrived in.
struct ThreadedVBOCell {
    std::atomic<VBO*> real{nullptr};
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
};

} // namespace Orvex
