// OrvexEngine/AttributeClasses.h
#pragma once
// The attribute classes that mark script classes, fields and methods, the helpers through which
// native code asks what only reflection can answer (AttributeHelperEngine's required components,
// single-inclusion base and edit-mode scripts; SetupCoroutine's calls by name), and the GUI
// slider's state.
#include "Platform/ManagedRuntime/ManagedObject.h"

namespace Orvex {

class ManagedImage;

// OrvexEngine.RequireComponent: up to three component types a script needs beside it.
struct RequireComponentLayout : ManagedObject {
    ManagedObject* m_Type0;
    ManagedObject* m_Type1;
    ManagedObject* m_Type2;
};

// After the object hierarchy (the helpers stop their walks at ScriptBehaviour).
void DefineAttributeClasses(ManagedImage& image);

} // namespace Orvex
