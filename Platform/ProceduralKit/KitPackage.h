// Platform/ProceduralKit/KitPackage.h
#pragma once
// The kit's two formats, both little-endian and written field by field: a package ("OPK1": the
// inputs and outputs of one or more material graphs, as the content builder writes them) and a
// linked binary ("OLK1": the inputs, the outputs they feed and the shuffled outputs a handle renders).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Orvex {

struct KitInput {
    uint32_t uid = 0;
    uint32_t type = 0;
    float defaultValue[4] = {};
    // Linked binaries only: the linker fixed the input to a constant, so no handle describes it.
    bool constant = false;
    int32_t constantValue[4] = {};
};

enum KitOutputKind : uint8_t {
    // Every pixel the colour.
    kKitOutputColour = 0,
    // Each channel runs from the colour at the left column to the second colour at the right one.
    kKitOutputGradient = 1,
    // The pixels of the image input the driver names, at the output's size.
    kKitOutputImage = 2,
};

// One output of a graph. The colour is the stored one, with as many leading channels as the
// driver input has components replaced by its value (floats × 255 rounded, integers as they are,
// both clamped to 0 to 255).
struct KitOutput {
    uint32_t uid = 0;
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t kind = kKitOutputColour;
    uint32_t driverUID = 0;
    uint8_t colour[4] = {};
    uint8_t secondColour[4] = {};
};

struct KitShuffledOutput {
    uint32_t uid = 0;
    uint32_t format = 0;
    uint32_t mipmapCount = 1;
    struct Channel {
        uint32_t sourceUID = 0;
        uint32_t sourceChannel = 0;
        float levelLow = 0.0f;
        float levelHigh = 1.0f;
    } channels[4];
    int32_t levels = 0;
};

struct KitPackage {
    std::vector<KitInput> inputs;
    std::vector<KitOutput> outputs;

    std::vector<uint8_t> Write() const;
    // Empty when the bytes are not a whole package.
    static std::optional<KitPackage> Read(const void* data, size_t size);
};

struct KitLinkedBinary {
    std::vector<KitInput> inputs;
    std::vector<KitOutput> sources;
    std::vector<KitShuffledOutput> outputs;

    std::vector<uint8_t> Write() const;
    static std::optional<KitLinkedBinary> Read(const void* data, size_t size);
};

// Components of an input type (0 for images and unknown types).
int32_t GetKitInputComponentCount(uint32_t type);
bool IsKitIntegerInput(uint32_t type);

} // namespace Orvex
