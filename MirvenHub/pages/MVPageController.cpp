// MirvenHub/pages/MVPageController.cpp
#include "MirvenHub/pages/MVPageController.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/pages/MVWebviewDelegate.h"
#include "MirvenHub/popups/MVToast.h"
#include "Platform/AppFramework/ActivityIndicatorView.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/Window.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/FileUtilities.h"

#include <cmath>
#include <filesystem>
#include <mutex>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;
using Source = Orvex::ImagePickerController::SourceType;

// Carries what the hub's pages share: a view holding a web view and a busy indicator, and the
// native side of the commands a page sends. A dialog command stores the name of the page's
// callback, opens an alert, menu or picture picker, and the user's choice goes back to that
// callback through the web delegate. Pictures are saved and uploaded off the main thread. That
// work holds a weak handle to the controller and queues its answers on the main thread, so it may
// outlive the page.
constexpr float kIndicatorScale = 2.0f;
constexpr int kGrayIndicator = 2;

std::mutex g_HomeMutex;
// Empty means the application's own home folder is used. The mutex guards both the setter and the
// reader.
std::string g_HomeFolder;

Json Cancelled() {
    return Json{{"error", -900}};
}

// An interim answer: the page hears that work has begun, and the final answer follows under the
// same callback.
Json Accepted() {
    return Json{{"error", -1000}, {"result", ""}};
}

// Also given when there is no shared client to send the request through.
Json NoAnswer() {
    return Json{{"error", 7}, {"result", "http request error"}};
}

Json NotSaved() {
    return Json{{"error", -9000}, {"result", "failed to save image"}};
}

// The hub's answer to a picture request as the page hears it; the success's result is chosen by
// the caller.
Json PictureAnswer(const std::optional<Json>& answer, const Json& success) {
    // No answer gives error 7, and a success gives 1000 with the caller's result. A refusal passes
    // on the hub's own code and result, with 7 standing in when it has no code.
    if (!answer)
        return NoAnswer();
    if (HubAnswer::Succeeded(*answer))
        return Json{{"error", 1000}, {"result", success}};
    return Json{{"error", HubAnswer::ErrorCode(*answer).value_or(7)}, {"result", HubAnswer::Result(*answer)}};
}

// Already on the main thread, the block must run directly, since waiting there for the main queue
// would never end. From another thread the call waits for the block, so callers may capture their
// locals by reference.
void OnMain(std::function<void()> block) {
    if (Orvex::Thread::IsMainThread())
        block();
    else
        Orvex::DispatchQueue::GetMainQueue().Sync(std::move(block));
}

std::string HomeFolder() {
    std::lock_guard<std::mutex> lock(g_HomeMutex);
    return g_HomeFolder.empty() ? Orvex::GetApplicationHomePath() : g_HomeFolder;
}

} // namespace

// m_Alive points to this controller through shared memory. Background work keeps a weak reference
// to it, and so can tell later whether the controller still exists.
MVPageController::MVPageController(bool isIpad)
    : m_IsIpad(isIpad),
      m_View(std::make_unique<Orvex::View>(Orvex::Rect{})),
      m_BackgroundView(std::make_unique<Orvex::View>(Orvex::Rect{})),
      m_Indicator(std::make_unique<Orvex::ActivityIndicatorView>(kGrayIndicator)),
      m_WebDelegate(std::make_unique<MVWebviewDelegate>(this)),
      m_Alive(std::make_shared<MVPageController*>(this)) {
    m_View->AddSubview(*m_BackgroundView);
    m_Indicator->SetTransform(Orvex::AffineTransform::Scale(kIndicatorScale, kIndicatorScale));
    m_BackgroundView->AddSubview(*m_Indicator);
}

// The handle is cleared first, so an answer that comes late finds null. The orientation observer
// captures this object and the web view's delegate is owned by it, so both links are cut before
// the members go.
MVPageController::~MVPageController() {
    *m_Alive = nullptr;
    Orvex::Application* application = Orvex::Application::GetShared();
    if (m_OrientationObserver && application != nullptr)
        application->GetNotificationCenter().RemoveObserver(*m_OrientationObserver);
    if (m_WebView)
        m_WebView->SetDelegate(nullptr);
    RemoveFromWindow();
}

void MVPageController::setHomeFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_HomeMutex);
    g_HomeFolder = folder;
}

std::string MVPageController::documentsFolder() {
    return HomeFolder() + "/Documents";
}

// A dismissed alert stays in its member until the next one replaces it, so visibility decides, not
// the pointer. The three getters below work the same way.
Orvex::AlertView* MVPageController::shownAlert() const {
    return m_Alert && m_Alert->IsVisible() ? m_Alert.get() : nullptr;
}

Orvex::ActionSheet* MVPageController::shownPictureMenu() const {
    return m_PictureMenu && m_PictureMenu->IsVisible() ? m_PictureMenu.get() : nullptr;
}

Orvex::ImagePickerController* MVPageController::shownImagePicker() const {
    return m_ImagePicker && m_ImagePicker->IsPresented() ? m_ImagePicker.get() : nullptr;
}

Orvex::PopoverController* MVPageController::shownPopover() const {
    return m_PopController && m_PopController->IsPresented() ? m_PopController.get() : nullptr;
}

// Without a display there may be no web view. The rest of the class checks for that, and LoadPage
// then reports failure.
void MVPageController::BuildWebView() {
    m_WebView = Orvex::WebView::Create(Orvex::Rect{});
    if (!m_WebView)
        return;
    m_WebView->SetAutoresizingMask(Orvex::View::FlexibleWidth | Orvex::View::FlexibleHeight |
                                   Orvex::View::FlexibleTopMargin);
    m_WebView->MakeTransparentBackground();
    m_WebView->SetDelegate(m_WebDelegate.get());
    m_BackgroundView->AddSubview(*m_WebView);
    // The web view was added after the indicator and would otherwise cover it.
    m_BackgroundView->BringSubviewToFront(*m_Indicator);
}

// Call this after BuildWebView, so that the web view is shown too. With no key window nothing
// happens: the back key is not taken and no observer is added.
void MVPageController::AddToWindow() {
    Orvex::Window* window = Orvex::Window::GetKeyWindow();
    if (window == nullptr)
        return;
    m_View->SetFrame(window->GetBounds());
    window->AddSubview(*m_View);
    // The page's own window shows with the controller's view, as it goes with it.
    if (m_WebView)
        m_WebView->ApplyHidden(false);
    Orvex::Application* application = Orvex::Application::GetShared();
    // The back key closes the page, as the close button does, and the game behind does not see it.
    if (application != nullptr)
        application->SetBackKeyTaker(this, [this] { closePage(); });
    // Registered once, even if the page is added to a window again.
    if (application != nullptr && !m_OrientationObserver)
        m_OrientationObserver = application->GetNotificationCenter().AddObserver(
            Orvex::UIApplicationDidChangeStatusBarOrientationNotification, nullptr, [this](const Orvex::Notification&) {
                // A page that is off the window is left alone. The view takes the new bounds
                // before Relayout, which measures from them.
                if (Orvex::Window* shown = m_View->GetWindow()) {
                    m_View->SetFrame(shown->GetBounds());
                    Relayout();
                }
            });
}

// Runs on closing and again from the destructor, so it must bear being called twice. The
// orientation observer stays until the destructor and does nothing while the view has no window.
void MVPageController::RemoveFromWindow() {
    if (Orvex::Application* application = Orvex::Application::GetShared())
        application->ClearBackKeyTaker(this);
    if (m_View)
        m_View->RemoveFromSuperview();
    if (m_WebView)
        m_WebView->ApplyHidden(true);
}

// For the folder "plugins" this loads web/plugins/index.html inside the bundle. An empty bundle is
// refused first, as the path would otherwise start at the root of the file system. On false
// nothing has been loaded, and the caller decides whether to close the page.
bool MVPageController::LoadPage(const std::string& bundle, const char* folder) {
    const std::string page = bundle + "/web/" + folder + "/index.html";
    std::error_code error;
    if (bundle.empty() || !std::filesystem::is_regular_file(page, error) || !m_WebView)
        return false;
    m_WebView->LoadFileUrl(page);
    return true;
}

// Leaves the status bar free at the top: bounds of 320 by 480 with an inset of 20 give a panel at
// (0, 20) of 320 by 460.
Orvex::Rect MVPageController::FullPanel(const Orvex::Rect& bounds, float statusBarInset) {
    return Orvex::Rect{{0.0f, statusBarInset}, {bounds.size.width, bounds.size.height - statusBarInset}};
}

float MVPageController::StatusBarInset() {
    const Orvex::Application* application = Orvex::Application::GetShared();
    if (application == nullptr)
        return 0.0f;
    const Orvex::Rect bar = application->GetStatusBarFrame();
    // The bar's frame may be reported turned on its side, so the shorter side is its height: 320
    // by 20 and 20 by 320 both give 20.
    return std::min(bar.size.width, bar.size.height);
}

// The web view and the indicator are placed in the background view's own coordinates, starting at
// zero. Using the panel's origin for them would add the status bar inset twice.
void MVPageController::LayoutPanel(const Orvex::Rect& panel) {
    m_BackgroundView->SetFrame(panel);
    const Orvex::Rect page{{0.0f, 0.0f}, m_BackgroundView->GetBounds().size};
    if (m_WebView)
        m_WebView->ApplyFrame(page);
    m_Indicator->SetCenter(Orvex::Point{page.size.width / 2.0f, page.size.height / 2.0f});
}

void MVPageController::showProgress(const Json& call) {
    // The "param" entry is text that itself holds JSON, so it is decoded a second time before its
    // "argument" can be read.
    const Json param = MirvenString::stringToDictionary(HubAnswer::Text(call.value("param", Json())));
    const Json argument = param.value("argument", Json());
    const std::string type = argument.is_object() ? HubAnswer::Text(argument.value("type", Json())) : std::string();
    if (type == "show")
        m_Indicator->StartAnimating();
    else if (type == "hide")
        m_Indicator->StopAnimating();
}

void MVPageController::showDialog(const Json& call) {
    OnMain([this, call] { _showDialog(call); });
}

void MVPageController::showToast(const std::string& message) {
    MVToast::showToastWithMessage(message, 0);
}

// The result says whether there was a web view to evaluate in, not whether the script succeeded.
// The locals can be captured by reference because OnMain returns after the block has run.
bool MVPageController::executeScript(const std::string& script) {
    bool evaluated = false;
    OnMain([this, &script, &evaluated] {
        if (m_WebView) {
            m_WebView->EvaluateJavaScript(script);
            evaluated = true;
        }
    });
    return evaluated;
}

// The timer lets the page finish its current script before this one runs, so true means no more
// than that the timer was handed over. The script is pasted into a function body and must not end
// in a line comment, which would swallow the closing brace.
bool MVPageController::executeScriptAsync(const std::string& script) {
    return executeScript("setTimeout(function(){" + script + "}, 0);");
}

void MVPageController::_showDialog(const Json& call) {
    // Stored before the menu or alert opens, because the answer comes later in a separate call. A
    // new dialog takes over from the callback of the one before.
    m_Callback = HubAnswer::Text(call.value("callback", Json()));
    const Json param = MirvenString::stringToDictionary(HubAnswer::Text(call.value("param", Json())));
    const Json argument = param.value("argument", Json::object());
    if (!argument.is_object())
        return;
    const std::string type = HubAnswer::Text(argument.value("type", Json()));
    const std::string message = HubAnswer::Text(argument.value("message", Json()));
    const std::string take = MVUtil::localizedString("mv_str_TAKE_A_PICTURE");
    const std::string album = MVUtil::localizedString("mv_str_PCIK_FROM_ALBUM");
    if (type == "yesNo") {
        const Json text = argument.value("param", Json());
        showYesNoDialog(message, text.is_string() ? std::optional<std::string>(text.get<std::string>()) : std::nullopt);
    } else if (type == "ok") {
        showOkDialog(message);
    } else if (type == "profileImageSelect") {
        // Button positions carry meaning here: the camera is 0, the album 1 and, when there is a
        // picture to delete, deletion is 2. ActionSheetDidDismissWithButtonIndex depends on this
        // order.
        const bool hasPicture = !HubAnswer::Text(argument.value("imageUrl", Json())).empty();
        if (hasPicture)
            OpenMenu(kProfileMenuWithPicture, take, {album, MVUtil::localizedString("mv_str_DELETE")});
        else
            OpenMenu(kProfileMenuWithoutPicture, take, {album});
    } else if (type == "account") {
        // Only a JSON true counts as confirmed; the number 1 or the text "true" gives the
        // unconfirmed menu, which has the extra entry for sending the mail again.
        if (argument.value("email_checked", Json()) == Json(true))
            OpenMenu(kAccountMenuConfirmed, "", {"계정이메일 변경", "비밀번호 변경"});
        else
            OpenMenu(kAccountMenuUnconfirmed, "인증이메일전송", {"계정이메일 변경", "비밀번호 변경"});
    } else if (type == "articleImageSelect" && offersArticleImage()) {
        OpenMenu(kArticleImageMenu, take, {album});
    }
}

void MVPageController::showYesNoDialog(const std::string& message, const std::optional<std::string>& param) {
    // The page's own parameter is kept here and handed back with the answer, so the page can tell
    // what the question was about.
    m_CallbackParam = param;
    m_Alert = std::make_unique<Orvex::AlertView>("", message, this, MVUtil::localizedString("mv_str_CANCEL"),
                                                 std::vector<std::string>{MVUtil::localizedString("mv_str_OK")});
    m_Alert->Show();
}

void MVPageController::showOkDialog(const std::string& message) {
    m_Alert = std::make_unique<Orvex::AlertView>("", message, this, "",
                                                 std::vector<std::string>{MVUtil::localizedString("mv_str_OK")});
    m_Alert->Show();
}

// The tag is kept in two places: on the sheet for its dismissal, and in m_PickerType for the
// picture picker, which finishes after the sheet has gone.
void MVPageController::OpenMenu(int tag, const std::string& destructive, std::vector<std::string> others) {
    m_PickerType = tag;
    m_PictureMenu = std::make_unique<Orvex::ActionSheet>("", this, MVUtil::localizedString("mv_str_CANCEL"),
                                                         destructive, others);
    m_PictureMenu->SetTag(tag);
    m_PictureMenu->ShowInView();
}

// With ending false the callback stays for a later, final answer. Once it has been cleared,
// further answers are dropped until another dialog sets a new one.
void MVPageController::Answer(const Json& result, bool ending) {
    if (!m_Callback)
        return;
    m_WebDelegate->onDialogResult(*m_Callback, result);
    if (ending)
        m_Callback.reset();
}

// Any button but cancel counts as yes. Accepting a question with the parameter "x" sends
// {"result": {"result": true, "index": 0, "param": "x"}}. The alert about sending the mail again
// ends here too, and its index 0 matches that menu choice.
void MVPageController::AlertViewClickedButtonAtIndex(Orvex::AlertView& alert, int buttonIndex) {
    Json answer{{"result", buttonIndex != alert.GetCancelButtonIndex()}, {"index", 0}};
    if (m_CallbackParam)
        answer["param"] = *m_CallbackParam;
    Answer(Json{{"result", answer}}, true);
    m_CallbackParam.reset();
}

void MVPageController::ActionSheetDidDismissWithButtonIndex(Orvex::ActionSheet& sheet, int buttonIndex) {
    const int tag = sheet.GetTag();
    if (tag == kAccountMenuConfirmed || tag == kAccountMenuUnconfirmed) {
        handleAccountActionSheet(tag, buttonIndex);
        return;
    }
    // The picker is reused, and PresentPicker sets a source only for the camera. Without this
    // reset, choosing the album after an earlier camera shot would open the camera again.
    if (m_ImagePicker)
        m_ImagePicker->SetSourceType(Source::PhotoLibrary);
    if (buttonIndex == 0)
        PresentPicker(Source::Camera);
    else if (buttonIndex == 1)
        PresentPicker(Source::SavedPhotosAlbum);
    else if (buttonIndex == 2 && tag == kProfileMenuWithPicture)
        removeProfileImage();
    else
        Answer(Cancelled(), true);
}

void MVPageController::handleAccountActionSheet(int tag, int index) {
    // The confirmed menu lacks the entry for sending the mail again, so its positions are moved up
    // by one. Its first entry, 0, becomes 1, the same choice as position 1 in the unconfirmed
    // menu.
    const int choice = tag == kAccountMenuConfirmed ? index + 1 : index;
    if (choice == 0) {
        // Nothing is answered yet. The callback stays stored, and the alert's own button sends the
        // answer.
        m_Alert = std::make_unique<Orvex::AlertView>(
            "이메일 재발송", "이메일 계정확인을 위한 메일을 재발송 하시겠습니까?", this,
            MVUtil::localizedString("mv_str_CANCEL"), std::vector<std::string>{MVUtil::localizedString("mv_str_OK")});
        m_Alert->Show();
        return;
    }
    Answer(Json{{"result", {{"index", choice}}}}, true);
}

// A source the device lacks does nothing, as a choice the menu did not offer.
void MVPageController::PresentPicker(Source source) {
    if (!Orvex::ImagePickerController::IsSourceTypeAvailable(source))
        return;
    if (!m_ImagePicker) {
        m_ImagePicker = std::make_unique<Orvex::ImagePickerController>();
        m_ImagePicker->SetAllowsEditing(true);
        m_ImagePicker->SetDelegate(this);
    }
    if (source == Source::Camera)
        m_ImagePicker->SetSourceType(Source::Camera);
    m_ImagePicker->Present();
    // On an iPad the popover exists as well, and a set m_PopController is how cancelling knows
    // which of the two to dismiss.
    if (m_IsIpad) {
        m_PopController = std::make_unique<Orvex::PopoverController>();
        m_PopController->SetDelegate(this);
        m_PopController->Present();
    }
}

void MVPageController::DropPopover() {
    if (!m_PopController)
        return;
    m_PopController->Dismiss();
    // The popover may be the one calling: it goes once its call has returned.
    Orvex::DispatchQueue::GetMainQueue().Async([popover = std::shared_ptr<Orvex::PopoverController>(
                                                    std::move(m_PopController))] {});
}

void MVPageController::ImagePickerDidFinishPicking(Orvex::ImagePickerController& picker,
                                                   std::shared_ptr<Orvex::Image> edited,
                                                   std::shared_ptr<Orvex::Image> original) {
    // Editing is allowed, so the edited picture is preferred. The original serves when there is
    // none.
    const std::shared_ptr<Orvex::Image> chosen = edited ? edited : original;
    // The callback is read here, on the main thread, before the picture work goes to the background.
    const std::string callback = m_Callback.value_or("");
    // The menu that led to the picker decides where the picture goes: into a post, or to the
    // account as its profile picture.
    const bool forPost = m_PickerType == kArticleImageMenu;
    if (forPost)
        articleImageChosen(chosen, callback);
    else
        imageChosen(chosen, callback);
    DropPopover();
    picker.Dismiss();
}

void MVPageController::ImagePickerDidCancel(Orvex::ImagePickerController& picker) {
    if (m_PopController)
        DropPopover();
    else
        picker.Dismiss();
    MirvenLog::log("image picker did cancled");
    Answer(Cancelled(), true);
}

// Dismissing the popover counts as cancelling, so the page gets the same answer as from the
// picker's cancel button.
void MVPageController::PopoverControllerDidDismissPopover(Orvex::PopoverController&) {
    DropPopover();
    Answer(Cancelled(), true);
}

void MVPageController::AnswerLater(const Alive& alive, const std::string& callback, Json result, bool ending) {
    Orvex::DispatchQueue::GetMainQueue().Async(
        [alive, callback, result = std::move(result), ending] {
            // The lock fails once the controller is gone, and the null test covers a handle that
            // the destructor has already cleared. In both cases the answer is dropped.
            const std::shared_ptr<MVPageController*> page = alive.lock();
            if (!page || *page == nullptr)
                return;
            MVPageController& controller = **page;
            controller.m_WebDelegate->onDialogResult(callback, result);
            // The page may have opened another dialog while the work ran. If the answer is for "a"
            // and the stored callback is now "b", "b" must stay for its own answer.
            if (ending && controller.m_Callback == callback)
                controller.m_Callback.reset();
        });
}

// The page hears one or two answers. A failed save ends the matter with -9000, while a successful
// one sends the interim -1000 and then the outcome of the upload. The block captures the weak
// handle instead of this object, so the page can close meanwhile.
void MVPageController::imageChosen(const std::shared_ptr<Orvex::Image>& picture, const std::string& callback) {
    const std::string folder = HomeFolder() + "/Library/Documentation";
    Orvex::DispatchQueue::GetGlobalQueue(Orvex::DispatchQueue::Priority::Default)
        .Async([alive = Alive(m_Alive), picture, callback, folder] {
            const std::string path = MVAuth::saveProfilePicture(picture, folder);
            if (path.empty()) {
                AnswerLater(alive, callback, NotSaved(), true);
                return;
            }
            AnswerLater(alive, callback, Accepted(), false);
            uploadFile(alive, path, picture, callback);
        });
}

// Runs on a background thread where the controller may already be gone, so it is static and works
// from its arguments alone. The request body is made from the picture itself, and the saved path
// is not used.
void MVPageController::uploadFile(const Alive& alive, const std::string&, const std::shared_ptr<Orvex::Image>& picture,
                                  const std::string& callback) {
    MVAuth* auth = MVAuth::sharedAuth();
    if (auth == nullptr) {
        AnswerLater(alive, callback, NoAnswer(), true);
        return;
    }
    auth->sendAPIRequestWithMethod(
        "/account/idp/v1/modify/userinfo/picture", {{"x-profile", MVAuth::RestHeaderValue()}},
        MVAuth::MVAPIURLString(), MVAuth::profilePictureBody(*picture), true, true, true, [alive, callback](const std::optional<Json>& answer, MirvenError::Ptr) {
            // The new picture's address is taken from "profile_image" in the result. Without an
            // answer, or with a result that is not an object, it stays null instead of throwing.
            const Json result = answer ? HubAnswer::Result(*answer) : Json();
            const Json address = result.is_object() ? result.value("profile_image", Json()) : Json();
            if (answer && HubAnswer::Succeeded(*answer))
                MirvenLog::log("file upload success");
            AnswerLater(alive, callback, PictureAnswer(answer, address), true);
        });
}

void MVPageController::removeProfileImage() {
    // Sent as not ending, because m_Callback is still needed just below: it is copied for the
    // request, which finishes later.
    Answer(Accepted(), false);
    MVAuth* auth = MVAuth::sharedAuth();
    const std::string callback = m_Callback.value_or("");
    if (auth == nullptr) {
        Answer(NoAnswer(), true);
        return;
    }
    auth->sendAPIRequestWithMethod(
        "/account/idp/v1/modify/userinfo/picture/remove", {{"x-profile", MVAuth::RestHeaderValue()}},
        MVAuth::MVAPIURLString(), std::nullopt, true, true, false,
        [alive = Alive(m_Alive), callback](const std::optional<Json>& answer, MirvenError::Ptr) {
            MirvenLog::log("remove Profile image resonse:%s", answer ? answer->dump().c_str() : "(null)");
            // There is no new address after a deletion, so a success carries an empty result.
            AnswerLater(alive, callback, PictureAnswer(answer, ""), true);
        });
}

// Unlike a profile picture, this one is not uploaded. It is written to the Documents folder, and
// the page gets its path and its contents. The path lies in the folder where deleteFiles of the
// board page may remove files.
void MVPageController::articleImageChosen(const std::shared_ptr<Orvex::Image>& picture, const std::string& callback) {
    const std::string folder = documentsFolder();
    Orvex::DispatchQueue::GetGlobalQueue(Orvex::DispatchQueue::Priority::Default)
        .Async([alive = Alive(m_Alive), picture, callback, folder] {
            // A missing picture gives empty data, which the check before writing turns into the
            // not-saved answer.
            const std::vector<uint8_t> jpeg = picture ? picture->JPEGRepresentation(1.0f) : std::vector<uint8_t>();
            // The file is named after the time rounded to whole seconds, so 1700000000.6 gives
            // 1700000001.jpg.
            const std::string path =
                folder + "/" + std::to_string(static_cast<long>(std::lround(MirvenClock::Now()))) + ".jpg";
            std::error_code error;
            // The error is not looked at here: if the folder cannot be made, the write below fails
            // and the page is told so.
            std::filesystem::create_directories(folder, error);
            // Starts as a failure and is replaced only once there was data and the file has been
            // written.
            Json answer = NotSaved();
            if (!jpeg.empty() && Orvex::WritePrivateFileAtomically(jpeg.data(), jpeg.size(), path))
                answer = Json{{"error", 1000},
                              {"result",
                               {{"filePath", path},
                                {"base64encodedData",
                                 MVBase64::encodeWithData(jpeg, MVBase64::kNoLineFeed).value_or("")}}}};
            // Worked out before the answer is moved into the call. A failure ends the callback,
            // while a success leaves it stored.
            const bool failed = answer["error"] != 1000;
            AnswerLater(alive, callback, std::move(answer), failed);
        });
}

} // namespace Mirven
