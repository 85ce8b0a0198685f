// OrvexEngine/LayerMaskClass.cpp
#include "OrvexEngine/LayerMaskClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/LayerMaskMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Registers two static methods on the LayerMask class already in the image, one taking an integer
// and returning a string, the other the reverse. The class is looked up and dereferenced at once,
// so it must be defined beforehand.
void DefineLayerMaskMembers(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using L = LayerMaskMembers;
    ManagedClass& mask = *image.FindClass(kNamespace, "LayerMask");
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&L::LayerToName>(mask, "LayerToName", kStaticMethod, string, {integer});
    DefineManagedMethod<&L::NameToLayer>(mask, "NameToLayer", kStaticMethod, integer, {string});
}

} // namespace Orvex
