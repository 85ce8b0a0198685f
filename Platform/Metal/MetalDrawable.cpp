/*
 * Counts a drawable once for its layer, however often Present runs.
 */
#include "Platform/Metal/MetalDrawable.h"

namespace Orvex {

void MetalDrawable::Present() {
    if (!m_Presented.exchange(true))
        ++m_LayerPresentCount;
}

} // namespace Orvex
