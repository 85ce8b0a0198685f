// Runtime/UI/CanvasRenderEntry.h
#pragma once
// One thing a canvas draws: a renderer's state as its canvas batches it, or the placeholder marking
// where a nested canvas is drawn. Its draw instruction holds the material, texture, vertex count and
// placeholder flag the batch splitter reads.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/UI/CanvasDrawInstruction.h"
#include "Runtime/UI/UIVertex.h"

#include <cstdint>
#include <limits>

namespace Orvex {

enum CanvasMaskState : int32_t { kCanvasMaskNone = 0, kCanvasMask = 1, kCanvasUnmask = 2 };

struct CanvasRenderEntry {
    CanvasDrawInstruction instruction;
    // The owning renderer's main entry; -1 when it has none.
    int32_t mainIndex = 0;
    // The renderer's local space to the canvas's space.
    Matrix4x4f matrix{};
    Vector3f localMin{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::infinity()};
    Vector3f localMax{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()};
    // The local box through the matrix, in the canvas's space.
    Rectf rect;
    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
    // The product of the group alphas between the renderer and its canvas.
    float alpha = 1.0f;
    // The renderer's vertices, not owned.
    const UIVertex* vertexData = nullptr;
    int32_t maskState = kCanvasMaskNone;

    // Drawn when it has a material and vertices, or marks a nested canvas.
    bool IsDrawn() const {
        return instruction.isNestedCanvas || (instruction.materialID != 0 && instruction.vertexCount > 0);
    }
};

// The entry's local box taken through its matrix (all eight corners): its x and y extent.
Rectf ComputeCanvasEntryRect(const CanvasRenderEntry& entry);

} // namespace Orvex
