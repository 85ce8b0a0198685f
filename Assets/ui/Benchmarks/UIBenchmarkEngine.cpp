// Assets/ui/Benchmarks/UIBenchmarkEngine.cpp
#include "Assets/ui/Benchmarks/UIBenchmarkEngine.h"

#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"

#include <string>
#include <vector>

namespace Game::UIBenchmarks {

// The kit's scripts as the player registers them, the kit's own assembly first: panels subscribe
// through its closures when they are enabled.
void StartUIBenchmarkEngine() {
    Orvex::StartBenchmarkGame(&RegisterUIScripts, {kUIAssemblyName});
}

Orvex::ManagedObject* AddUIObject(const char* name, std::initializer_list<const char*> engineComponents,
                                  std::initializer_list<const char*> kitClasses) {
    std::vector<const char*> components{"Transform"};
    components.insert(components.end(), engineComponents.begin(), engineComponents.end());
    components.push_back(nullptr);
    Orvex::GameObject* object = Orvex::CreateGameObjectWithComponents(name, components.data());
    Orvex::ManagedImage* image = Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
    Orvex::ManagedObject* first = nullptr;
    for (const char* className : kitClasses) {
        auto* script = static_cast<Orvex::ScriptBehaviour*>(Orvex::Object::Produce(
            Orvex::ScriptBehaviour::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        script->SetClass(reinterpret_cast<Orvex::ScriptingClass*>(image->FindClass(kUINamespace, className)),
                         nullptr);
        object->AttachComponent(*script);
        if (first == nullptr)
            first = reinterpret_cast<Orvex::ManagedObject*>(script->GetInstance());
    }
    return first;
}

} // namespace Game::UIBenchmarks
