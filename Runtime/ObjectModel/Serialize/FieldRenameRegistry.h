// Runtime/ObjectModel/Serialize/FieldRenameRegistry.h
#pragma once

namespace Orvex {

// The old names of renamed serialized fields, by class and new field name, so that data written
// under an old name can be matched. Classes register at start-up; names are string literals, held
// by pointer.
void RegisterFieldRename(const char* className, const char* oldFieldName, const char* newFieldName);
// Whether oldFieldName is a registered old name of the class's field newFieldName.
bool IsRenamedField(const char* className, const char* oldFieldName, const char* newFieldName);

} // namespace Orvex
