// Assets/data/Tests/DataStoreScene.h
#pragma once
// The store component beside the two connectors and the lobby sender, on a stepped game clock,
// against the loopback authentication and lobby listeners, for the store's and managers' tests.
#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <functional>
#include <iterator>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrel::Wave {
class IObjectBase;
}

namespace Game {

using Bytes = std::vector<uint8_t>;

constexpr int64_t kNow = 1700000000;
int64_t FixedClock();

// What the callbacks received, in order.
struct Calls {
    std::vector<int32_t> results;
    ResultCallback Record() {
        return [this](int32_t result) { results.push_back(result); };
    }
};

// The kit's texts of the keys given, each its key and the number format put after it; emptied again
// when it goes.
class KeyTexts {
public:
    explicit KeyTexts(std::initializer_list<std::string_view> keys);
    ~KeyTexts();
    KeyTexts(const KeyTexts&) = delete;
    KeyTexts& operator=(const KeyTexts&) = delete;
};

// The six balances, in the money record's order, that the store and the peers' player hold.
inline constexpr std::pair<int16_t, int32_t> kHeldMoney[] = {{314, 3}, {315, 1500}, {725, 20},
                                                             {321, 0}, {320, 2},    {730, 9}};

// An active game object with one component of the data assembly's class.
Orvex::GameObject* AddDataObject(const char* name, const char* className);
Bytes Encode(const Tovrel::Wave::IObjectBase& record);

// The script component of the data assembly on the object.
template <typename Layout>
Layout* ComponentOf(Orvex::GameObject* object) {
    auto* script = static_cast<Orvex::ScriptBehaviour*>(
        object->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID));
    return script != nullptr ? static_cast<Layout*>(static_cast<void*>(script->GetInstance())) : nullptr;
}

class DataStoreTest : public testing::Test, protected Orvex::LobbyPeers {
protected:
    DataStoreTest() : DataStoreTest({kUIAssemblyName}) {}
    // The scene's scripts may also use the classes of these assemblies (the widget kit's among them).
    explicit DataStoreTest(std::initializer_list<const char*> usedAssemblies);
    ~DataStoreTest() override;

    DataStore& Store() { return *DataManager::GetStore(); }
    void Step();
    bool RunUntil(const std::function<bool()>& done, int frames = 4000);
    // The constant-table requests the peer has answered.
    size_t ConstTableRequests();
    std::string ReadCache();
    // Configuration, then the constant table, each to its callback.
    void StartUp(Calls& calls);
    // The store and the peer's player hold kHeldMoney.
    template <typename Peer>
    void HoldMoney(Peer& peer) {
        ValueMap money;
        std::vector<int32_t> balances;
        for (const auto& [key, value] : kHeldMoney) {
            money.Set(key, value);
            balances.push_back(value);
        }
        Store().UpdatePlayerMoneyInfo(money);
        peer.SetBalances(balances);
    }
    static std::vector<std::pair<int16_t, int32_t>> Money() {
        return std::vector<std::pair<int16_t, int32_t>>(std::begin(kHeldMoney), std::end(kHeldMoney));
    }

    Orvex::ConnectorScene m_Scene;
    Orvex::GameObject* m_Store = nullptr;
    Orvex::GameObject* m_Duplicate = nullptr;
    // Further objects a test made, destroyed with the scene.
    std::vector<Orvex::GameObject*> m_Objects;
    std::vector<std::string> m_Errors;
};

} // namespace Game
