// OrvexEngine/GeometryClasses.h
// OrvexEngine.Rect, Bounds, Ray and Plane: the 2D rectangle, the axis-aligned box, the ray and the
// plane scripts pass to the engine; all script side except three Bounds queries.
#pragma once

namespace Orvex {

class ManagedImage;

// Completes Rect and Bounds, which the assembly declared, and defines Ray and Plane; after the
// vectors.
void DefineGeometryClasses(ManagedImage& image);

} // namespace Orvex
