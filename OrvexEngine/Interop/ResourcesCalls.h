// OrvexEngine/Interop/ResourcesCalls.h
#pragma once
// The function types of the internal calls of OrvexEngine.Resources and OrvexEngine.AsyncOperation,
// and the layouts of the operation classes, shared by the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ManagedArray;
struct ManagedString;

// OrvexEngine.AsyncOperation: m_Ptr holds one reference to the native operation, null for an
// operation a script made.
using AsyncOperationLayout = NativePointerLayout;

// OrvexEngine.ResourceRequest: what its asset is loaded by.
struct ResourceRequestLayout : AsyncOperationLayout {
    ManagedString* m_Path;
    ManagedObject* m_Type;
};

struct ResourcesCalls {
    using Load = EngineObjectLayout*(ManagedString* path, ManagedObject* systemTypeInstance);
    using LoadAll = ManagedArray*(ManagedString* path, ManagedObject* systemTypeInstance);
    using FindObjectsOfTypeAll = ManagedArray*(ManagedObject* type);
    using GetBuiltinResource = EngineObjectLayout*(ManagedObject* type, ManagedString* path);
    using UnloadAsset = void(EngineObjectLayout* assetToUnload);
    using UnloadUnusedAssets = AsyncOperationLayout*();
};

struct AsyncOperationCalls {
    using get_isDone = bool(AsyncOperationLayout* self);
    using get_progress = float(AsyncOperationLayout* self);
    using InternalDestroy = void(AsyncOperationLayout* self);
};

} // namespace Orvex
