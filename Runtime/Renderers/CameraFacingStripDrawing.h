// Runtime/Renderers/CameraFacingStripDrawing.h
#pragma once
// The draw line and trail renderers share: their points as a camera-facing strip in a chunk of the
// device's dynamic buffer, drawn with the current camera's camera-to-world matrix.
#include "Runtime/Graphics/CameraFacingStrip.h"

#include <cstdint>

namespace Orvex {

class BaseRenderer;
struct VertexChannelBindings;

// Nothing without a current camera, with fewer than two points or a refused chunk. The parameters'
// vertex output and world-to-camera matrix are filled here.
bool DrawCameraFacingStrip(const BaseRenderer& renderer, StripParameters parameters, const Vector3f* points,
                           int32_t count, const VertexChannelBindings& channels);

} // namespace Orvex
