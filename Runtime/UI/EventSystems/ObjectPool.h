// Runtime/UI/EventSystems/ObjectPool.h
#pragma once
// A stack of released elements handed out again before new ones are made, so the temporary lists a
// frame needs cost nothing once the pool is warm. Elements handed out belong to the caller until
// they come back.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace OrvexEngine::UI {

// Logs the pool's internal error; the element is not pushed a second time.
void ReportDoubleRelease();

template <typename T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    int32_t countAll() const { return static_cast<int32_t>(m_All.size()); }
    int32_t countInactive() const { return static_cast<int32_t>(m_Stack.size()); }
    int32_t countActive() const { return countAll() - countInactive(); }

    T* Get() {
        T* element;
        if (m_Stack.empty()) {
            m_All.push_back(std::make_unique<T>());
            element = m_All.back().get();
        } else {
            element = m_Stack.back();
            m_Stack.pop_back();
        }
        if (m_ActionOnGet)
            m_ActionOnGet(*element);
        return element;
    }
    // Releasing the element on top of the stack again would later hand it to two users: it is
    // reported and left out.
    void Release(T* element) {
        if (!m_Stack.empty() && m_Stack.back() == element) {
            ReportDoubleRelease();
            return;
        }
        if (m_ActionOnRelease)
            m_ActionOnRelease(*element);
        m_Stack.push_back(element);
    }

private:
    std::vector<std::unique_ptr<T>> m_All;
    std::vector<T*> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

} // namespace OrvexEngine::UI
