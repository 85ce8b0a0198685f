// OrvexEngine/Api/ICanvasRaycastFilter.h
#pragma once
// OrvexEngine.ICanvasRaycastFilter for compiled game code: a component that answers whether a
// screen point may hit the graphic on its object or below it, called through its class's own
// implementation as a script's call of the interface is.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstring>

namespace OrvexEngine {

class ICanvasRaycastFilter {
public:
    using Layout = Orvex::ManagedObject;
    static constexpr const char* kClassName = "ICanvasRaycastFilter";

    explicit ICanvasRaycastFilter(Orvex::ManagedObject* filter) : m_Filter(filter) {}

    // Whether the object's class implements the interface; false for null.
    static bool IsImplementedBy(const Orvex::ManagedObject* object) {
        const Orvex::ManagedClass* klass = ManagedClassOf<ICanvasRaycastFilter>();
        return object != nullptr && klass != nullptr && object->m_Class->IsSubclassOf(klass);
    }

    // A null filter raises System.NullReferenceException; an exception of the implementation
    // raises on into the caller.
    bool IsRaycastLocationValid(Orvex::Vector2Layout sp, Camera eventCamera) const {
        EngineFrame<"ICanvasRaycastFilter", "IsRaycastLocationValid", 2> frame;
        Object::RequireReference(m_Filter);
        const Orvex::ManagedMethod* implementation = m_Filter->m_Class->GetVirtualMethod(decltype(frame)::Method());
        void* arguments[] = {&sp, eventCamera.ToManagedObject(), nullptr};
        Orvex::ManagedObject* exception = nullptr;
        Orvex::ManagedObject* result = implementation->Invoke(m_Filter, arguments, &exception);
        if (exception != nullptr)
            Orvex::RaiseManagedException(static_cast<Orvex::ManagedException*>(exception));
        bool valid = false;
        if (result != nullptr)
            std::memcpy(&valid, Orvex::ManagedObjectGetData(result), sizeof valid);
        return valid;
    }

private:
    Orvex::ManagedObject* m_Filter;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(ICanvasRaycastFilter,
                  Method<"IsRaycastLocationValid">(&ICanvasRaycastFilter::IsRaycastLocationValid))
