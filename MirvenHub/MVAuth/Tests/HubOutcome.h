// MirvenHub/MVAuth/Tests/HubOutcome.h
#pragma once
// What a hub completion was called with, from whatever thread it came on.
#include "MirvenHub/Common/MirvenError.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

namespace Mirven {

struct HubOutcome {
    using Json = nlohmann::ordered_json;

    std::atomic<int> calls{0};
    mutable std::mutex mutex;
    std::optional<Json> result;
    MirvenError::Ptr error;

    std::function<void(MirvenError::Ptr)> Error() {
        return [this](MirvenError::Ptr e) { Set(std::nullopt, std::move(e)); };
    }
    std::function<void(const std::optional<Json>&, MirvenError::Ptr)> Result() {
        return [this](const std::optional<Json>& r, MirvenError::Ptr e) { Set(r, std::move(e)); };
    }
    std::function<void(bool)> Flag() {
        return [this](bool flag) { Set(Json(flag), nullptr); };
    }
    void Set(const std::optional<Json>& r, MirvenError::Ptr e) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            result = r;
            error = std::move(e);
        }
        ++calls;
    }
    long Code() const {
        std::lock_guard<std::mutex> lock(mutex);
        return error ? error->code() : 0;
    }
    Json Value() const {
        std::lock_guard<std::mutex> lock(mutex);
        return result.value_or(Json());
    }
};

} // namespace Mirven
