#include "Runtime/ObjectModel/NamedObject.h"

#include <cstring>

namespace Orvex {

void NamedObject::SetName(const char* name) {
    if (std::strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(NamedObject, NamedObject::kClassID, EditorExtension::kClassID)

} // namespace Orvex
