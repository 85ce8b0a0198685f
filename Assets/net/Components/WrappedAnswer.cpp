// Assets/net/Components/WrappedAnswer.cpp
#include "Assets/net/Components/WrappedAnswer.h"

#include "Assets/net/Common/Util.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/gc_compressed_ans.h"

namespace Game {

std::unique_ptr<Tovrel::Network::MemStream> UnwrapAnswer(Tovrel::Network::MemStream& body) {
    brask::protocol::gc_compressed_ans wrapper;
    if (!wrapper.Deserialize(body))
        return nullptr;
    return Common::Util::DecompressServerAnswer(wrapper.GetData());
}

} // namespace Game
