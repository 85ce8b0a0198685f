/*
 * Registers CGProgram with the object system as derived from TextAsset.
 */
#include "Runtime/Shaders/CGProgram.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(CGProgram, CGProgram::kClassID, TextAsset::kClassID)

} // namespace Orvex
