/*
 * Supplies the class registration of PreloadData, with NamedObject as its parent class.
 */
#include "Runtime/Serialize/PreloadData.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(PreloadData, PreloadData::kClassID, NamedObject::kClassID)

} // namespace Orvex
