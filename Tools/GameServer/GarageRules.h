// Tools/GameServer/GarageRules.h
#pragma once
#include "Tools/GameServer/GarageAnswers.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

// The garage's rules that the client only assumes, kept by the peer over tables and a crew of its
// own: each operation priced as the client's garage prices it, and the operations no garage screen
// offers refused. A price is checked once the tables hold what it is reckoned from, so a peer
// seeded with no tables takes the client's prices as before.
class GarageRules {
public:
    using Properties = GarageAnswers::Properties;

    static constexpr int32_t kMaxTuningCopies = 8;
    static constexpr int32_t kMaxCarGrade = 6;

    void SetCardBasis(int16_t cardNo, int32_t basis);
    // The configuration's compound price of a grade (compound_cost1 to compound_cost5).
    void SetCompoundCost(int32_t grade, int32_t cost);
    // A car model's level caps, the first its own and each later one a limit-break step.
    void SetLevelCaps(int16_t carNo, std::vector<int32_t> caps);
    // The car levels' experience, level 1 first: the experience at which each begins (car_exp).
    void SetCarLevels(std::vector<int32_t> levelStarts);
    // The engineer's bonuses in ten-thousandths by their keys (701 tuning experience, 702 tuning
    // cost, 703 break, 704 card sale).
    void SetEngineer(Properties bonuses);
    // The manager's bonuses by their keys (708 gasoline).
    void SetManager(Properties bonuses);
    // The configuration's evolution price of a grade (evolve_coin_count1 on).
    void SetEvolveCost(int32_t grade, int32_t cost);
    void SetTitleCar(int16_t carNo);
    // The card the following compounds draw; without one a compound gives back its first card.
    void SetCompoundDraw(int16_t cardNo);
    int16_t Draw(const GarageAnswers::Request& compound) const;
    // The car after a tuning: its experience grown by each copy's card basis with the engineer's
    // bonus (twice for a unique card), and its level the one that experience reaches, to its cap.
    Properties Tuned(const GarageAnswers::Request& tuning, Properties car) const;
    // The card an evolution gives: the evolved car's model a grade up.
    static int16_t Evolved(int16_t carNo);

    // Why the request breaks a rule, against the cars and cards held; empty when it keeps them.
    std::string Refusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const;

private:
    std::string SaleRefusal(const GarageAnswers::Request& request) const;
    std::string TuningRefusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const;
    std::string GasolineRefusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const;
    std::string CompoundRefusal(const GarageAnswers::Request& request) const;
    std::string LimitRefusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const;
    std::string MakeRefusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const;
    int32_t Bonus(int16_t key) const;

    mutable std::mutex m_Mutex;
    std::map<int16_t, int32_t> m_CardBasis;
    std::map<int32_t, int32_t> m_CompoundCost;
    std::map<int16_t, std::vector<int32_t>> m_LevelCaps;
    std::vector<int32_t> m_LevelStarts;
    Properties m_Engineer;
    Properties m_Manager;
    std::map<int32_t, int32_t> m_EvolveCost;
    int16_t m_TitleCarNo = 0;
    int16_t m_CompoundDraw = 0;
};

} // namespace Orvex
