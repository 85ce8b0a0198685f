// Runtime/Managed/ScriptFieldStoredName.h
#pragma once
// The field of a script class that stored data written under a name fills: a field of that name,
// else one whose FormerlySerializedAsAttribute names it, so data kept from before a rename still
// reaches the renamed field.
namespace Orvex {

class ManagedClass;
class ManagedField;

// The class is searched first, then its parents; a current name wins over a former one. Null when
// no instance field answers to the name.
const ManagedField* FindFieldForStoredName(const ManagedClass& klass, const char* storedName);

} // namespace Orvex
