// Assets/net/Components/WrappedAnswer.cpp
#include "Assets/net/Components/WrappedAnswer.h"

#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Wave/ElementBudget.h"
#include "Assets/net/Wave/IObjectBase.h"
#include "Assets/protocol/account/gc_compressed_ans.h"

#include <algorithm>

namespace Game {
namespace {

// The budget of an answer inflated to this many bytes, within the fixed cap.
uint64_t AnswerElementBudget(uint64_t inflatedBytes, uint64_t cap) {
    // The cap is applied last, so a configured cap below the floor still wins.
    return std::min(cap, std::max(kAnswerElementFloor, inflatedBytes / kAnswerBytesPerElement));
}

} // namespace

std::unique_ptr<Tovrel::Network::MemStream> UnwrapAnswer(Tovrel::Network::MemStream& body) {
    brask::protocol::gc_compressed_ans wrapper;
    if (!wrapper.Deserialize(body))
        return nullptr;
    return Common::Util::DecompressServerAnswer(wrapper.GetData());
}

// Returns false with the answer untouched when unwrapping yields no stream; a failure in the later
// decode may leave it partly filled.
bool DecodeWrappedAnswer(Tovrel::Network::MemStream& body, Tovrel::Wave::IObjectBase& answer) {
    const std::unique_ptr<Tovrel::Network::MemStream> inflated = UnwrapAnswer(body);
    if (inflated == nullptr)
        return false;
    // Sized from the inflated length, not the wire length, because a few compressed kilobytes can
    // expand to a million records. The budget is not passed to Deserialize; as a named local it
    // stays alive until that call returns.
    const Tovrel::Wave::ElementBudget budget(AnswerElementBudget(
        uint64_t(inflated->Length()),
        Common::GameSettings::GetNumber(Common::GameSettings::kAnswerElementBudget).value_or(kDefaultAnswerElementBudget)));
    return answer.Deserialize(*inflated);
}

} // namespace Game
