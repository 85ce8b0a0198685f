// Tools/GameServer/LeagueAmateurAnswers.cpp: the amateur league definition's reward table as the
// peer is seeded with it.
#include "Tools/GameServer/LeagueAnswers.h"

namespace Orvex {
namespace {

constexpr int16_t kAchieveRaceTime = 361;

} // namespace

void LeagueAnswers::PutAmateurRewards(BodyWriter& writer, bool success) const {
    const Rewards& ranks = m_Summary.rankRewards;
    writer.Put(static_cast<uint32_t>(success ? ranks.size() : 0));
    for (auto rank = ranks.begin(); success && rank != ranks.end(); ++rank)
        PutProperties(writer.Put(rank->first), rank->second);
    const auto& achieves = m_Summary.achieves;
    writer.Put(static_cast<uint32_t>(success ? achieves.size() : 0));
    for (size_t at = 0; success && at < achieves.size(); ++at) {
        PutProperties(writer.Put(achieves[at].grade), {{kAchieveRaceTime, achieves[at].raceTime}});
        PutProperties(writer, achieves[at].items);
    }
}

} // namespace Orvex
