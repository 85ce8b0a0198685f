// Assets/startup/UpdateNotice.h
#pragma once
// The server information's update notice as the version check reads it: its message, the store
// page, the version (the low 32 bits of the number) and whether the update is compulsory.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Game {

struct UpdateNotice {
    std::string message;
    std::string installUrl;
    int32_t version = 0;
    bool essential = false;

    // Nothing when a value is missing or of another kind.
    static std::optional<UpdateNotice> Read(const nlohmann::ordered_json& notice);
};

} // namespace Game
