// Platform/AppFramework/ImagePickerController.h
#pragma once
#include <memory>

namespace Orvex {

class Image;
class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // The edited picture, or the original one when the user did not edit it.
    virtual void ImagePickerDidFinishPicking(ImagePickerController& picker, std::shared_ptr<Image> edited,
                                             std::shared_ptr<Image> original) = 0;
    virtual void ImagePickerDidCancel(ImagePickerController& picker) = 0;
};

// The system's picker of a picture from the camera or the photo library. The device has neither
// here unless a test says so; the user's pick or cancel is answered through Pick and Cancel.
class ImagePickerController {
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

    static bool IsSourceTypeAvailable(SourceType source);
    static void SetSourceTypeAvailable(SourceType source, bool available);

    void SetSourceType(SourceType source) { m_Source = source; }
    SourceType GetSourceType() const { return m_Source; }
    void SetAllowsEditing(bool allows) { m_AllowsEditing = allows; }
    bool GetAllowsEditing() const { return m_AllowsEditing; }
    void SetDelegate(ImagePickerControllerDelegate* delegate) { m_Delegate = delegate; }

    void Present() { m_Presented = true; }
    void Dismiss() { m_Presented = false; }
    bool IsPresented() const { return m_Presented; }
    void Pick(std::shared_ptr<Image> picture);
    void Cancel();

private:
    SourceType m_Source = SourceType::PhotoLibrary;
    bool m_AllowsEditing = false;
    ImagePickerControllerDelegate* m_Delegate = nullptr;
    bool m_Presented = false;
};

} // namespace Orvex
