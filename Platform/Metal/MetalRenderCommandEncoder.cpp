/*
 * Keeps a pass's command list and closes it.
 */
#include "Platform/Metal/MetalRenderCommandEncoder.h"

#include "Platform/Metal/MetalTexture.h"

namespace Orvex {

void MetalRenderCommandEncoder::Record(Command command) {
    if (!m_Ended)
        m_Commands.push_back(std::move(command));
}

void MetalRenderCommandEncoder::EndEncoding() {
    // Recorded before the flag is set, since Record drops everything afterwards.
    Record(End{});
    m_Ended = true;
}

} // namespace Orvex
