// Assets/net/Components/WrappedAnswer.h
#pragma once
// Every answer of both servers arrives in a compressed-answer wrapper; this unwraps and decodes one.
#include <cstdint>
#include <memory>

namespace Tovrel::Network {
class MemStream;
}

namespace Tovrel::Wave {
class IObjectBase;
}

namespace Game {

// The elements an answer may decode to unless the settings name another budget: the largest table
// answer, the constant tables', holds eleven tables and a header keyed by int16, at most 786,432
// entries of empty rows; a third more for a margin. Rows that gain fields must raise it.
inline constexpr uint64_t kDefaultAnswerElementBudget = uint64_t(1) << 20;
// An answer's elements also take their share of its inflated bytes: the servers' rows hold property
// entries of 6 bytes and more, while a flood of empty 4-byte records would make a hundred times its
// size in memory. Small answers may make kAnswerElementFloor whatever their size.
inline constexpr uint64_t kAnswerBytesPerElement = 5;
inline constexpr uint64_t kAnswerElementFloor = 65536;

// The encoded answer inside a wrapper read from the frame body, or null when the wrapper cannot be
// read or its data cannot be inflated.
std::unique_ptr<Tovrel::Network::MemStream> UnwrapAnswer(Tovrel::Network::MemStream& body);

// Unwraps and decodes the answer within its element budget; false when the wrapper, its inflate or
// the decode fails, or the answer would make more elements than the budget allows.
bool DecodeWrappedAnswer(Tovrel::Network::MemStream& body, Tovrel::Wave::IObjectBase& answer);

} // namespace Game
