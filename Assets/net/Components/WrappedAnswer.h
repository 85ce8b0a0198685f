// Assets/net/Components/WrappedAnswer.h
#pragma once
// Every answer of both servers arrives in a compressed-answer wrapper; this unwraps one.
#include <memory>

namespace Tovrel::Network {
class MemStream;
}

namespace Game {

// The encoded answer inside a wrapper read from the frame body, or null when the wrapper cannot be
// read or its data cannot be inflated.
std::unique_ptr<Tovrel::Network::MemStream> UnwrapAnswer(Tovrel::Network::MemStream& body);

} // namespace Game
