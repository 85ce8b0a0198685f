// The cost of one engine message sent to a game object with ten components, of which nine handle
// it: a bit test per component and a call through the handler table. Baseline: one direct virtual
// call per component (the tenth's does nothing), what a hand-written notification loop would cost.
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"

#include <benchmark/benchmark.h>

#include <mutex>

namespace Orvex {
namespace {

constexpr int kComponentCount = 10;

// The baseline's notification interface.
class LayerListener {
public:
    virtual void OnLayersChanged() = 0;

protected:
    ~LayerListener() = default;
};

class CountingComponent : public Component, public LayerListener {
public:
    static constexpr int32_t kClassID = 31;

    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
    void OnLayersChanged() override { ++m_Count; }

    int64_t m_Count = 0;
};

class QuietComponent : public Component, public LayerListener {
public:
    static constexpr int32_t kClassID = 32;

    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
    void OnLayersChanged() override {}
};

ORVEX_IMPLEMENT_CLASS(CountingComponent, CountingComponent::kClassID, Component::kClassID)
ORVEX_IMPLEMENT_CLASS(QuietComponent, QuietComponent::kClassID, Component::kClassID)

void CountLayersChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<CountingComponent*>(receiver)->OnLayersChanged();
}

void SetUpClassesAndTable() {
    RegisterCountingComponentClassCallbacks();
    RegisterQuietComponentClassCallbacks();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandlerTable();
    RegisterMessageHandler(CountingComponent::kClassID, kOnLayersChanged, &CountLayersChanged);
    FinalizeMessageHandlers();
}

// Nine counting components and one that does not handle the message, attached without notices.
class TenComponents {
public:
    TenComponents()
        : m_Object(kMemBaseObject, kCreateObjectDefault), m_Quiet(kMemBaseObject, kCreateObjectDefault) {
        static std::once_flag once;
        std::call_once(once, SetUpClassesAndTable);
        for (CountingComponent& component : m_Counting) {
            m_Object.LinkComponent(component);
            m_All[&component - m_Counting] = &component;
        }
        m_Object.LinkComponent(m_Quiet);
        m_All[kComponentCount - 1] = &m_Quiet;
    }
    ~TenComponents() {
        while (m_Object.GetComponentCount() != 0)
            m_Object.DetachComponentAt(m_Object.GetComponentCount() - 1);
    }

    GameObject m_Object;
    CountingComponent m_Counting[kComponentCount - 1]{
        {kMemBaseObject, kCreateObjectDefault}, {kMemBaseObject, kCreateObjectDefault},
        {kMemBaseObject, kCreateObjectDefault}, {kMemBaseObject, kCreateObjectDefault},
        {kMemBaseObject, kCreateObjectDefault}, {kMemBaseObject, kCreateObjectDefault},
        {kMemBaseObject, kCreateObjectDefault}, {kMemBaseObject, kCreateObjectDefault},
        {kMemBaseObject, kCreateObjectDefault}};
    QuietComponent m_Quiet;
    LayerListener* m_All[kComponentCount] = {};
};

void BM_DirectVirtualCallPerComponent(benchmark::State& state) {
    TenComponents scene;
    for (auto _ : state) {
        for (LayerListener* listener : scene.m_All)
            listener->OnLayersChanged();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectVirtualCallPerComponent);

void BM_SendMessageToTenComponents(benchmark::State& state) {
    TenComponents scene;
    for (auto _ : state) {
        scene.m_Object.SendMessage(kOnLayersChanged, MessagePayload());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SendMessageToTenComponents);

} // namespace
} // namespace Orvex
