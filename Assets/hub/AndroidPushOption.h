// Assets/hub/AndroidPushOption.h
#pragma once
// The other platform's local notification: the same time and text, with its own presentation.
// Nothing here schedules it.
#include "Assets/hub/IOSPushOption.h"

namespace Game {

// Adds a presentation to the time and content inherited from IOSPushOption. Each property is a
// pair of overloads under one name: without an argument it reads, with one it writes. Values are
// neither checked nor combined, so each comes back as it was set.
class AndroidPushOption : public IOSPushOption {
public:
    // The reference points into this option, so it shows later changes and must not outlive the
    // object.
    const std::optional<std::string>& Ticker() const { return mTicker; }
    void Ticker(std::optional<std::string> value) { mTicker = std::move(value); }
    const std::optional<std::string>& Title() const { return mTitle; }
    void Title(std::optional<std::string> value) { mTitle = std::move(value); }
    const std::optional<std::string>& ImageResName() const { return mImageResName; }
    void ImageResName(std::optional<std::string> value) { mImageResName = std::move(value); }
    const std::optional<std::string>& GameLogoResName() const { return mGameLogoResName; }
    void GameLogoResName(std::optional<std::string> value) { mGameLogoResName = std::move(value); }
    int32_t NotiType() const { return mNotiType; }
    void NotiType(int32_t value) { mNotiType = value; }
    int32_t Category() const { return mCategory; }
    void Category(int32_t value) { mCategory = value; }
    bool VibrateEnabled() const { return mVibrateEnabled; }
    void VibrateEnabled(bool value) { mVibrateEnabled = value; }
    bool RingingEnabled() const { return mRingingEnabled; }
    void RingingEnabled(bool value) { mRingingEnabled = value; }
    bool IsPopup() const { return mIsPopup; }
    void IsPopup(bool value) { mIsPopup = value; }

private:
    // A text never set is nullopt, which is distinct from an empty string, so a reader must test
    // it before taking the value.
    std::optional<std::string> mTicker;
    std::optional<std::string> mTitle;
    std::optional<std::string> mImageResName;
    std::optional<std::string> mGameLogoResName;
    int32_t mNotiType = 0;
    // Starts at -1, unlike mNotiType, so an option given no category reads as -1 and not as 0.
    int32_t mCategory = -1;
    bool mVibrateEnabled = false;
    bool mRingingEnabled = false;
    bool mIsPopup = false;
};

} // namespace Game
