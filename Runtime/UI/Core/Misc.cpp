// Runtime/UI/Core/Misc.cpp
#include "Runtime/UI/Core/Misc.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/UI/Core/UIAssembly.h"

namespace OrvexEngine::UI {

// Outside play mode the object goes immediately; while playing, destruction is deferred.
void Misc::Destroy(Object obj) {
    if (!obj)
        return;
    if (!Application::isPlaying()) {
        Object::DestroyImmediate(obj);
        return;
    }
    // Without leaving its parent now, the object would still be found among the parent's children
    // until the deferred destruction happens.
    if (obj.ToManagedObject()->m_Class->IsSubclassOf(ManagedClassOf<GameObject>()))
        GameObject::FromManagedReference(obj.ToManagedObject()).transform().SetParent(Transform());
    Object::Destroy(obj);
}

// The object can outlive this call, so a caller that caches it should empty its own handle, as
// Mask::ClearCachedMaterial does.
void Misc::DestroyImmediate(Object obj) {
    if (obj)
        Object::Destroy(obj);
}

void DefineMisc(Orvex::ManagedImage& image) {
    // Abstract and sealed together make a static class: no instances and no subclasses.
    Game::DefineClass<Misc, Orvex::ManagedObject>(image, kUINamespace, "Misc",
                                                  Orvex::kManagedTypePublic | Orvex::kManagedTypeAbstract |
                                                      Orvex::kManagedTypeSealed)
        .StaticMethod<&Misc::Destroy>("Destroy")
        .StaticMethod<&Misc::DestroyImmediate>("DestroyImmediate");
}

} // namespace OrvexEngine::UI
