/*
 * Builds picture views with or without a picture; the frame is measured at construction, and
 * SetImage later leaves it alone.
 */
#include "Platform/AppFramework/ImageView.h"

#include "Platform/AppFramework/Image.h"

namespace Orvex {

namespace {

Rect FrameOf(const Image* image) {
    return image ? Rect{{0.0f, 0.0f}, {image->GetWidth(), image->GetHeight()}} : Rect{};
}

} // namespace

ImageView::ImageView(const Rect& frame) : View(frame) {
    NameClass("UIImageView");
}

// The base is initialised before the member, so FrameOf reads the picture before it is moved away.
ImageView::ImageView(std::shared_ptr<Image> image) : View(FrameOf(image.get())), m_Image(std::move(image)) {
    NameClass("UIImageView");
}

} // namespace Orvex
