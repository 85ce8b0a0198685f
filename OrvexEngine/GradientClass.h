// OrvexEngine/GradientClass.h
// OrvexEngine.Gradient with its key types GradientColorKey and GradientAlphaKey: the managed handle
// that owns an engine colour gradient from construction until its finaliser.
#pragma once

namespace Orvex {

class ManagedClass;
class ManagedImage;

// Into the engine image after Color; answers OrvexEngine.Gradient.
ManagedClass* DefineGradientClasses(ManagedImage& image);

} // namespace Orvex
