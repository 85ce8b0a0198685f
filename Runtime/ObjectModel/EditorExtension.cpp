/*
 * Registers the class with Object as its direct base.
 */
#include "Runtime/ObjectModel/EditorExtension.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(EditorExtension, EditorExtension::kClassID, Object::kObjectClassID)

} // namespace Orvex
