// OrvexEngine/ResourcesClasses.h
// OrvexEngine.Resources, the assets built into the player by path, and the script handles of
// background work: AsyncOperation's members and ResourceRequest. Every member that reaches the
// engine is one internal call; the generic members are small templates over the untyped ones.
#pragma once
#include "OrvexEngine/GameObjectClass.h"

namespace Orvex {

class ManagedImage;
struct ManagedString;

// OrvexEngine.Resources' members as compiled scripts call them.
namespace ResourcesQueries {

// The first asset at the path (case ignored) of the type; null when there is none.
EngineObjectLayout* Load(ManagedString* path, ManagedObject* systemTypeInstance);
// Every asset of the type in the folder at the path, as an array of Object.
ManagedArray* LoadAll(ManagedString* path, ManagedObject* systemTypeInstance);
// Null for null; otherwise a new array of the class holding each object cast to it in order, or
// System.InvalidCastException raised into the calling script at the first that is not one.
ManagedArray* ConvertObjects(ManagedArray* rawObjects, ManagedClass* elementClass);

template <typename T>
ManagedArray* ConvertObjects(ManagedArray* rawObjects) {
    return ConvertObjects(rawObjects, ManagedTypeArgument<T>::s_Class);
}
template <typename T>
T* Load(ManagedString* path) {
    return GenericQueries::CastTo<T>(Load(path, GenericQueries::TypeOf<T>()));
}
// An array of T, empty when the folder holds no asset of the type.
template <typename T>
ManagedArray* LoadAll(ManagedString* path) {
    return ConvertObjects<T>(LoadAll(path, GenericQueries::TypeOf<T>()));
}

} // namespace ResourcesQueries

// After the object hierarchy and the coroutine classes: AsyncOperation is found there by name.
void DefineResourcesClasses(ManagedImage& image);

} // namespace Orvex
