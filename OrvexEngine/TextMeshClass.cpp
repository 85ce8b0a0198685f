// OrvexEngine/TextMeshClass.cpp
#include "OrvexEngine/TextMeshClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/TextMeshCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

void TextMeshLayout::SetText(ManagedString* value) {
    static ManagedInternalCallBinding binding("OrvexEngine.TextMesh::set_text(System.String)");
    binding.Get<TextMeshCalls::set_text>()(this, value);
}

void DefineTextMeshClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    ManagedClass& textMesh =
        *DefineClass<EngineObjectLayout>(image, "TextMesh", image.FindClass(kNamespace, "Component"));
    DefineManagedMethod<&TextMeshLayout::SetText>(textMesh, "set_text", kProperty, GetCoreType(kCoreVoid),
                                                  {GetCoreType(kCoreString)});
}

} // namespace Orvex
