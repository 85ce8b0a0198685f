// Runtime/Camera/MeshDrawing.h
#pragma once
// Mesh draws with an explicit world matrix under the current camera's view, and the quad that
// clears a viewport where the device cannot clear part of a target. They sit here, not with the
// sub-mesh draw they end in, because they need the render manager's camera and the clear shader.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/ClearActiveRenderTarget.h"

#include <cstdint>

namespace Orvex {

class Mesh;
struct Matrix4x4f;
struct Quaternionf;
struct Vector3f;
struct VertexChannelBindings;

// Every sub-mesh in order for subMeshIndex -1, else that one (clamped as DrawMeshSubset clamps);
// the device's view and world matrices are as they were afterwards.
void DrawMeshWithMatrix(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int32_t subMeshIndex, int32_t transformType);
// The world matrix of the rotation with the position as its translation, transform type 0.
void DrawMeshWithPose(const VertexChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                      const Quaternionf& rotation, int32_t subMeshIndex);

// Draws a full-viewport quad in the colour with pass (mask & 7) of the built-in clear shader, whose
// eight passes write colour, depth and stencil as the three mask bits say; nothing without that
// shader or when its active sub-shader has another number of passes.
void ClearViewportWithQuad(uint32_t mask, const ColorRGBAf& color);

// What the graphics area's clear reaches the quad through; the application shell installs it.
ViewportClearServices& GetCameraViewportClear();

} // namespace Orvex
