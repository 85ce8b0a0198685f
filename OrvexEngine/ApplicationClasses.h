// OrvexEngine/ApplicationClasses.h
// The scripts' running application and log: the static classes Application and Debug, the
// LogCallback delegate and the enumerations they take; every engine question is one internal call.
#pragma once

namespace Orvex {

class ManagedImage;

// After the object hierarchy, AsyncOperation and the declared table classes, which declare Application.
void DefineApplicationClasses(ManagedImage& image);

} // namespace Orvex
