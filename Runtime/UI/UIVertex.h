// Runtime/UI/UIVertex.h
#pragma once
// The UI vertex the scripts build, the text generator fills and canvas renderers copy: the engine
// keeps the scripts' own 60-byte record, so vertex arrays cross without conversion.
#include "OrvexEngine/Interop/TextGeneratorCalls.h"

namespace Orvex {

using UIVertex = UIVertexLayout;

} // namespace Orvex
