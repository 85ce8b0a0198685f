// Assets/hub/IOSPushOption.h
#pragma once
// A local notification's text and time: seconds from now, or (with AfterTimeSecond left at -1) a
// date and time of day.
#include <cstdint>
#include <optional>
#include <string>

namespace Game {

class IOSPushOption {
public:
    int32_t AfterTimeSecond() const { return mAfterTimeSecond; }
    void AfterTimeSecond(int32_t value) { mAfterTimeSecond = value; }
    int32_t Year() const { return mYear; }
    void Year(int32_t value) { mYear = value; }
    int32_t Month() const { return mMonth; }
    void Month(int32_t value) { mMonth = value; }
    int32_t Day() const { return mDay; }
    void Day(int32_t value) { mDay = value; }
    int32_t Hours() const { return mHours; }
    void Hours(int32_t value) { mHours = value; }
    int32_t Minute() const { return mMinute; }
    void Minute(int32_t value) { mMinute = value; }
    const std::optional<std::string>& Content() const { return mContent; }
    void Content(std::optional<std::string> value) { mContent = std::move(value); }

    // The date's five fields; the seconds stay as they are.
    void setPushTime(int32_t year, int32_t month, int32_t day, int32_t hours, int32_t minute) {
        mYear = year;
        mMonth = month;
        mDay = day;
        mHours = hours;
        mMinute = minute;
    }

protected:
    int32_t mAfterTimeSecond = -1;
    int32_t mYear = -1;
    int32_t mMonth = -1;
    int32_t mDay = -1;
    int32_t mHours = -1;
    int32_t mMinute = -1;
    std::optional<std::string> mContent;
};

} // namespace Game
