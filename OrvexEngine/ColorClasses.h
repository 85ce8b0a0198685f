// OrvexEngine/ColorClasses.h
// OrvexEngine.Color (four single-precision channels) and Color32 (four bytes), computed on the
// script side except the gamma conversions behind linear and gamma.
#pragma once

namespace Orvex {

class ManagedImage;

// Completes the two value types the assembly declared, after Mathf and the vectors.
void DefineColorMembers(ManagedImage& image);

} // namespace Orvex
