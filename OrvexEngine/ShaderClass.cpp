// OrvexEngine/ShaderClass.cpp
#include "OrvexEngine/ShaderClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ShaderCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Gives native code and scripts the same shader functions. Each one builds its internal call
// binding once, on first use, and forwards its arguments to the engine. DefineShaderClass then
// registers these functions on a new managed Shader class derived from Object, so Object has to be
// in the image first.
EngineObjectLayout* ShaderLayout::Find(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Shader::Find(System.String)");
    return binding.Get<ShaderCalls::Find>()(name);
}

int32_t ShaderLayout::PropertyToID(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Shader::PropertyToID(System.String)");
    return binding.Get<ShaderCalls::PropertyToID>()(name);
}

bool ShaderLayout::GetIsSupported() {
    static ManagedInternalCallBinding binding("OrvexEngine.Shader::get_isSupported()");
    // The managed method is an instance one, so this goes along as the first argument although the
    // signature text does not list it.
    return binding.Get<ShaderCalls::get_isSupported>()(this);
}

void DefineShaderClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using S = ShaderLayout;
    ManagedClass& shader =
        *DefineClass<EngineObjectLayout>(image, "Shader", image.FindClass(kNamespace, "Object"));
    const ManagedType* string = GetCoreType(kCoreString);
    // Find returns a Shader, so its return type is taken from the class made just above.
    DefineManagedMethod<&S::Find>(shader, "Find", kStaticMethod, shader.GetType(), {string});
    DefineManagedMethod<&S::PropertyToID>(shader, "PropertyToID", kStaticMethod, GetCoreType(kCoreInt32),
                                          {string});
    DefineManagedMethod<&S::GetIsSupported>(shader, "get_isSupported", kProperty, GetCoreType(kCoreBoolean),
                                            {});
}

} // namespace Orvex
