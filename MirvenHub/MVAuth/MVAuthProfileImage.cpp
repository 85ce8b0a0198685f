// MirvenHub/MVAuth/MVAuthProfileImage.cpp
// The profile picture: a menu of taking, picking or deleting one, the picker, the chosen picture
// saved to "profileImage.png" and uploaded shrunken to 160 pixels wide, or the hub's removal.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MirvenFolders.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "Platform/AppFramework/Image.h"
#include "Runtime/Core/Utilities/FileUtilities.h"

#include <filesystem>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;
using Source = Orvex::ImagePickerController::SourceType;

constexpr const char* kFileName = "profileImage.png";
constexpr uint32_t kUploadWidth = 160;
constexpr int kMenuWithoutPicture = 1;
constexpr int kMenuWithPicture = 2;

Json Status(int status) {
    return Json{{"type", "status_change"}, {"status", status}};
}

Json Upload(long code) {
    return Json{{"type", "upload"}, {"error_code", code}};
}

Json UploadWithAddress(long code, const std::string& address) {
    Json report = Upload(code);
    report["profile_image_url"] = address;
    return report;
}

} // namespace

void MVAuth::setDocumentsFolder(const std::string& folder) {
    MirvenFolders::SetDocumentsFolder(folder);
}

void MVAuth::ReportPicture(const Json& report, bool ending) {
    ProfileImageHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        handler = m_ProfileImageCompleteHandler;
        if (ending)
            m_ProfileImageCompleteHandler = nullptr;
    }
    if (handler)
        handler(report);
}

void MVAuth::uploadProfileImageWithCompletionHandler(ProfileImageHandler handler) {
    MVLocalUser::localUser().loadLocalUserInnerWithCompletionHandler(
        [this, handler](const std::optional<Json>& user, MirvenError::Ptr error) {
            OnMain([this, handler, user, error] {
                if (!Hold(m_ProfileImageCompleteHandler,
                          handler ? handler : ProfileImageHandler([](const Json&) {}))) {
                    if (handler)
                        handler(UploadWithAddress(3, ""));
                    return;
                }
                if (error || !user) {
                    ReportPicture(UploadWithAddress(error ? error->code() : 7, ""), true);
                    return;
                }
                const std::string picture =
                    user->is_object() ? HubAnswer::Text(user->value("profile_image", Json())) : std::string();
                std::vector<std::string> others{MVUtil::localizedString("mv_str_PCIK_FROM_ALBUM")};
                if (!picture.empty())
                    others.push_back(MVUtil::localizedString("mv_str_DELETE"));
                auto menu = std::make_unique<Orvex::ActionSheet>("", this, MVUtil::localizedString("mv_str_CANCEL"),
                                                                 MVUtil::localizedString("mv_str_TAKE_A_PICTURE"), others);
                menu->SetTag(picture.empty() ? kMenuWithoutPicture : kMenuWithPicture);
                menu->ShowInView();
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_PictureMenu = std::move(menu);
            });
        });
}

Orvex::ActionSheet* MVAuth::shownPictureMenu() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PictureMenu && m_PictureMenu->IsVisible() ? m_PictureMenu.get() : nullptr;
}

Orvex::ImagePickerController* MVAuth::shownImagePicker() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ImagePicker && m_ImagePicker->IsPresented() ? m_ImagePicker.get() : nullptr;
}

Orvex::PopoverController* MVAuth::shownPopover() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PopController && m_PopController->IsPresented() ? m_PopController.get() : nullptr;
}

void MVAuth::ActionSheetClickedButtonAtIndex(Orvex::ActionSheet&, int) {}

void MVAuth::ActionSheetDidDismissWithButtonIndex(Orvex::ActionSheet& sheet, int buttonIndex) {
    if (m_ImagePicker)
        m_ImagePicker->SetSourceType(Source::PhotoLibrary);
    if (buttonIndex == 0) {
        PresentPicker(Source::Camera);
    } else if (buttonIndex == 1) {
        PresentPicker(Source::SavedPhotosAlbum);
    } else if (buttonIndex == 2 && sheet.GetTag() == kMenuWithPicture) {
        removeProfileImage();
    } else {
        ReportPicture(Status(10), true);
    }
}

// A device without the chosen source ends the interaction as cancelled, so later starts are free.
void MVAuth::PresentPicker(Source source) {
    if (!Orvex::ImagePickerController::IsSourceTypeAvailable(source)) {
        MirvenLog::log("image picker source not available");
        ReportPicture(Status(10), true);
        return;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_ImagePicker) {
        m_ImagePicker = std::make_unique<Orvex::ImagePickerController>();
        m_ImagePicker->SetDelegate(this);
        m_ImagePicker->SetAllowsEditing(true);
    }
    m_ImagePicker->SetSourceType(source == Source::Camera ? Source::Camera : Source::PhotoLibrary);
    m_ImagePicker->Present();
    if (m_IsIpad) {
        m_PopController = std::make_unique<Orvex::PopoverController>();
        m_PopController->SetDelegate(this);
        m_PopController->Present();
    }
}

void MVAuth::ImagePickerDidFinishPicking(Orvex::ImagePickerController& picker, std::shared_ptr<Orvex::Image> edited,
                                         std::shared_ptr<Orvex::Image> original) {
    std::shared_ptr<Orvex::Image> chosen = edited ? edited : original;
    m_Requests.Run([this, chosen] { imageChosen(chosen); });
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_PopController) {
            m_PopController->Dismiss();
            m_PopController.reset();
        }
    }
    picker.Dismiss();
}

void MVAuth::ImagePickerDidCancel(Orvex::ImagePickerController& picker) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_PopController) {
            m_PopController->Dismiss();
            m_PopController.reset();
        }
    }
    picker.Dismiss();
    MirvenLog::log("* image picker did cancled");
    ReportPicture(Status(10), true);
}

void MVAuth::PopoverControllerDidDismissPopover(Orvex::PopoverController&) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_ImagePicker)
            m_ImagePicker->Dismiss();
    }
    // The popover is released once the delegate call has returned.
    OnMain([this] {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_PopController.reset();
    });
    ReportPicture(Status(10), true);
}

std::string MVAuth::saveProfilePicture(const std::shared_ptr<Orvex::Image>& image, const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    const std::vector<uint8_t> png = image ? image->PNGRepresentation() : std::vector<uint8_t>();
    if (png.empty() || !Orvex::WritePrivateFileAtomically(png.data(), png.size(), path)) {
        MirvenLog::log("failed to write to file");
        return {};
    }
    return path;
}

MVAuth::Json MVAuth::profilePictureBody(const Orvex::Image& image) {
    const std::shared_ptr<Orvex::Image> shrunken = image.RedrawnToWidth(kUploadWidth);
    const std::vector<uint8_t> png = shrunken ? shrunken->PNGRepresentation() : std::vector<uint8_t>();
    // The hub hears the file's name alone: no folder of the device leaves it.
    return Json{{"file_path", kFileName}, {"image_data", Json::binary(png)}};
}

void MVAuth::imageChosen(std::shared_ptr<Orvex::Image> image) {
    const std::string path = saveProfilePicture(image, MirvenFolders::DocumentsFolder());
    if (path.empty()) {
        ReportPicture(Upload(-950), true);
        return;
    }
    ReportPicture(Status(30), false);
    uploadFile(path, image);
}

void MVAuth::uploadFile(const std::string&, const std::shared_ptr<Orvex::Image>& image) {
    sendAPIRequestWithMethod("/account/idp/v1/modify/userinfo/picture", {{"x-profile", RestHeaderValue()}},
                             profilePictureBody(*image), true, true, true,
                             [this](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 if (answer && HubAnswer::Succeeded(*answer))
                                     MirvenLog::log("* file upload success");
                                 PictureAnswer(answer, error);
                             });
}

void MVAuth::removeProfileImage() {
    ReportPicture(Status(30), false);
    sendAPIRequestWithMethod("/account/idp/v1/modify/userinfo/picture/remove", {{"x-profile", RestHeaderValue()}},
                             std::nullopt, true, true, false,
                             [this](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 MirvenLog::log("* remove Profile image resonse:%s",
                                                answer ? answer->dump().c_str() : "(null)");
                                 PictureAnswer(answer, error);
                             });
}

void MVAuth::PictureAnswer(const std::optional<Json>& answer, MirvenError::Ptr error) {
    if (answer && HubAnswer::Succeeded(*answer)) {
        ReportPicture(Status(40), false);
        const Json result = HubAnswer::Result(*answer);
        Json report = Upload(1000);
        if (result.is_object() && result.contains("profile_image"))
            report["profile_image_url"] = result["profile_image"];
        ReportPicture(report, true);
        return;
    }
    ReportPicture(Status(20), false);
    ReportPicture(Upload(answer ? HubAnswer::ErrorCode(*answer).value_or(7) : error ? error->code() : 7), true);
}

} // namespace Mirven
