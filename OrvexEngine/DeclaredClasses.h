// OrvexEngine/DeclaredClasses.h
// The classes and callbacks the scripting manager's table names whose members come with later parts
// of the scripting API: declared here with their base classes, the callbacks with empty bodies, so
// that the table fills without an error.
#pragma once

namespace Orvex {

class ManagedImage;

// After the object hierarchy, the coroutine classes and the utility classes are defined.
void DeclareTableClasses(ManagedImage& image);

} // namespace Orvex
