// Assets/data/TimeLineMsg.h
#pragma once
// One message of the timeline screens, as the server sends it.
#include <cstdint>
#include <string>
#include <utility>

namespace Game {

struct TimeLineMsg {
    int64_t createTime;
    int64_t id;
    std::string msg;
    std::string nickname;
    std::string userId;
    int64_t type;

    TimeLineMsg(int64_t createTime, int64_t id, std::string msg, std::string nickname, std::string userId,
                int64_t type)
        : createTime(createTime), id(id), msg(std::move(msg)), nickname(std::move(nickname)),
          userId(std::move(userId)), type(type) {}
};

} // namespace Game
