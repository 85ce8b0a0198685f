// Platform/AppFramework/ImageView.h
#pragma once
#include "Platform/AppFramework/View.h"

#include <memory>

namespace Orvex {

class Image;

// A view showing one picture (or none).
class ImageView : public View {
public:
    explicit ImageView(const Rect& frame);
    // Framed to the picture's size in points at the origin; an empty frame without one.
    explicit ImageView(std::shared_ptr<Image> image);

    const std::shared_ptr<Image>& GetImage() const { return m_Image; }
    void SetImage(std::shared_ptr<Image> image) { m_Image = std::move(image); }

private:
    std::shared_ptr<Image> m_Image;
};

} // namespace Orvex
