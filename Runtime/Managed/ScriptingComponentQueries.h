// Runtime/Managed/ScriptingComponentQueries.h
#pragma once
// The native halves of the script-side component queries: the first component of a managed type on a
// game object, and every one on it, its subtree or its parent chain, as a new array or into a
// script's generic list. Only Camera and Animation searches demand the exact class.

namespace Orvex {

class GameObject;
struct ScriptingArray;
struct ScriptingClass;
struct ScriptingObject;

// The wrapper of the game object's first component of the type, or null; the game object's activity
// does not matter. A null type raises System.ArgumentException into the managed caller when
// raiseOnNullType is set (an internal call), else answers null.
ScriptingObject* GetComponentOfScriptingType(GameObject& gameObject, ScriptingObject* systemType,
                                             bool raiseOnNullType);
// As GetComponentOfScriptingType, for a caller that holds the managed class; null finds nothing.
ScriptingObject* GetComponentOfScriptingClass(GameObject& gameObject, ScriptingClass* searchClass);

// Which game objects a collection visits, and whether inactive ones contribute.
struct ComponentSearchScope {
    bool recursive = false;      // the subtree (pre-order) or, with reverse, the parent chain
    bool includeInactive = true; // else objects not active in the hierarchy contribute nothing
    bool reverse = false;        // towards the root instead of into the children
};

// A new array exactly as long as the components found, of the search type's class when
// isGenericTypeArray is set, else of Component; a script component without an instance gives a
// null element. A null type gives an empty array.
ScriptingArray* GetComponentsOfTypeAsArray(GameObject& gameObject, ScriptingObject* systemType,
                                           bool isGenericTypeArray, ComponentSearchScope scope);
// Fills the script's List`1 from index 0, clears the slots behind and bumps its version; its item
// array is replaced (with one of listElementType's class) only when too short. A null list raises
// System.ArgumentException "The results list cannot be null".
void GetComponentsOfTypeIntoList(GameObject& gameObject, ScriptingObject* searchType,
                                 ScriptingObject* listElementType, ComponentSearchScope scope,
                                 ScriptingObject* resultList);

} // namespace Orvex
