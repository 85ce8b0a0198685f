// Assets/hub/KakaoLinkObject.h
#pragma once
// What the scripts make a Kakao link from: a button, a label and an image with its size.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Game {

class KakaoLinkObject {
public:
    using Text = std::optional<std::string>;

    const Text& ButtonText() const { return mButtonText; }
    void ButtonText(Text value) { mButtonText = std::move(value); }
    const Text& LabelText() const { return mLabelText; }
    void LabelText(Text value) { mLabelText = std::move(value); }
    const Text& ImageUrl() const { return mImageUrl; }
    void ImageUrl(Text value) { mImageUrl = std::move(value); }
    int32_t ImageWidth() const { return mImageWidth; }
    void ImageWidth(int32_t value) { mImageWidth = value; }
    int32_t ImageHeight() const { return mImageHeight; }
    void ImageHeight(int32_t value) { mImageHeight = value; }

private:
    Text mButtonText;
    Text mLabelText;
    Text mImageUrl;
    int32_t mImageWidth = 81;
    int32_t mImageHeight = 81;
};

} // namespace Game
