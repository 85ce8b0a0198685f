// OrvexEngine/GLClasses.h
// The scripts' immediate drawing: Graphics' texture drawing with its argument record, the static class
// GL (vertices, texture coordinates, the orthographic load and the device matrices' push and pop) and
// Gizmos, whose drawing aids do nothing here.
#pragma once

namespace Orvex {

class ManagedImage;

void DefineGLClasses(ManagedImage& image);

} // namespace Orvex
