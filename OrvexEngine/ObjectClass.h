// OrvexEngine/ObjectClass.h
// OrvexEngine.Object in the engine assembly: the wrapper every engine object is seen through, with
// the engine's meaning of null and equality, names, hide flags, its text, cloning, destruction and
// the search by type; its reference data and the HideFlags enumeration come with it.
#pragma once
#include "OrvexEngine/ResourcesClasses.h"

namespace Orvex {

class ManagedClass;
class ManagedImage;

// Into the engine image after its value types (Vector3, Quaternion); answers OrvexEngine.Object.
ManagedClass* DefineObjectClass(ManagedImage& image);

namespace ObjectComparison {
// A script's "object == null": true for a null reference and for a destroyed or unbound wrapper;
// through the one slot every comparing member shares.
bool EqualsNull(EngineObjectLayout* object);
} // namespace ObjectComparison

// OrvexEngine.Object's search by type as compiled scripts call it.
namespace ObjectQueries {
// The live scene objects of the type, as an array of Object; null, with the engine's error logged,
// for a type that is not an engine object's.
ManagedArray* FindObjectsOfType(ManagedObject* type);

// An array typed T[], not Object[].
template <typename T>
ManagedArray* FindObjectsOfType() {
    return ResourcesQueries::ConvertObjects<T>(FindObjectsOfType(GenericQueries::TypeOf<T>()));
}
} // namespace ObjectQueries

} // namespace Orvex
