// MirvenHub/MVAuth/Tests/MVAuthProfileImageTests.cpp
// The profile picture's menu, picker and popover stand-ins, its upload and removal at the hub.
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

#include <mutex>

namespace Mirven {
namespace {

// Walks through changing the profile picture: menu, picker or popover, then upload or removal at
// the hub. A test signs in, starts the interaction with Record's handler, presses a menu button
// and compares the collected reports in order. Reports are status changes, closed by either status
// 10 for a cancel or one upload report. Source availability, the device idiom and the documents
// folder are shared beyond one test, so SetUp and TearDown put them into a known state.
testing::Environment* const g_PictureEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

using Source = Orvex::ImagePickerController::SourceType;

class MVAuthProfileImageTest : public HubClientFixture {
protected:
    void SetUp() override {
        HubClientFixture::SetUp();
        // A test may switch sources off and doesn't switch them back on, so each test begins by
        // making all three available.
        for (Source source : {Source::Camera, Source::SavedPhotosAlbum, Source::PhotoLibrary})
            Orvex::ImagePickerController::SetSourceTypeAvailable(source, true);
        MVAuth::setDocumentsFolder(m_Folder.Path("Documents"));
    }
    void TearDown() override {
        // The current device record is shared, and the popover test turns it into a tablet.
        Orvex::DeviceRecord::GetCurrent().SetIdiom(Orvex::DeviceRecord::Idiom::Phone);
        MVAuth::setDocumentsFolder("");
        HubClientFixture::TearDown();
    }
    void SignedIn() {
        MVAuth& auth = Create();
        LoginOutcome outcome;
        SignIn(outcome);
        ASSERT_EQ(outcome.error, nullptr);
        // Pictures and accounts are checked on the server the client really uses, which the probe
        // may have changed.
        m_Api = auth.apiDomain() == m_Second.GetURL("") ? &m_Second : &m_Hub;
        m_User = auth.getUserId().value_or("");
    }
    // The lock lets a report arrive on another thread while the test reads the list. Reports
    // returns a copy, so the caller can go through it without holding the lock.
    MVAuth::ProfileImageHandler Record() {
        return [this](const Json& report) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Reports.push_back(report);
        };
    }
    std::vector<Json> Reports() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Reports;
    }
    // An interaction ends with an upload report or with status 10, while 20, 30 and 40 are steps
    // on the way. The type is tested first because an upload report has no status to read.
    bool Ended() {
        return TurnUntil([&] {
            const std::vector<Json> reports = Reports();
            return !reports.empty() && (reports.back()["type"] == "upload" || reports.back()["status"] == 10);
        });
    }
    // The menu doesn't appear within the starting call, so this turns the loop until it is shown.
    Orvex::ActionSheet& Menu() {
        EXPECT_TRUE(TurnUntil([&] { return m_Auth->shownPictureMenu() != nullptr; }));
        return *m_Auth->shownPictureMenu();
    }
    static std::shared_ptr<Orvex::Image> Picture(uint32_t width, uint32_t height) {
        // Four bytes per pixel, all set to 200. Widening the width first keeps the product out of
        // 32-bit arithmetic.
        return std::make_shared<Orvex::Image>(width, height, 1.0f,
                                              std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 200));
    }
    static Json Status(int status) { return Json{{"type", "status_change"}, {"status", status}}; }

    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
    // Null until SignedIn has run, so tests call that first.
    Orvex::HubServer* m_Api = nullptr;
    std::string m_User;
    std::mutex m_Mutex;
    std::vector<Json> m_Reports;
};

TEST_F(MVAuthProfileImageTest, TheMenuOffersDeletionOnlyForAPictureAndDeletingReportsTheHubsAnswer) {
    SignedIn();
    m_Auth->uploadProfileImageWithCompletionHandler(Record());
    Orvex::ActionSheet& plain = Menu();
    EXPECT_EQ(plain.GetTag(), 1);
    EXPECT_EQ(plain.GetNumberOfButtons(), 3);
    // Without a picture the menu has three buttons and the last one cancels. The report is there
    // at once, with no turn of the loop.
    plain.PressButton(2);
    EXPECT_EQ(Reports(), std::vector<Json>{Status(10)});

    // The picture is set directly in the hub's account, so the client can only learn of it by
    // asking the hub.
    m_Api->Accounts().UpdateProfile(m_User, "profile_image", m_Api->GetURL("/pictures/old.png"));
    // Otherwise the status 10 left from the first round would make Ended true too early.
    m_Reports.clear();
    m_Auth->uploadProfileImageWithCompletionHandler(Record());
    Orvex::ActionSheet& withPicture = Menu();
    EXPECT_EQ(withPicture.GetTag(), 2);
    ASSERT_EQ(withPicture.GetNumberOfButtons(), 4);
    EXPECT_EQ(withPicture.GetButtonTitle(3), "Cancel");
    // The same index now deletes, because a picture adds an entry before Cancel, which has moved
    // to 3.
    withPicture.PressButton(2);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Reports(), (std::vector<Json>{Status(30), Status(40),
                                            Json{{"type", "upload"}, {"error_code", 1000}, {"profile_image_url", ""}}}));
}

TEST_F(MVAuthProfileImageTest, APickedPictureUploadsAt160PixelsWideAndASecondStartWaits) {
    SignedIn();
    m_Auth->uploadProfileImageWithCompletionHandler(Record());
    Menu().PressButton(1);
    ASSERT_NE(m_Auth->shownImagePicker(), nullptr);
    // The refusal's completion may call back into the client.
    std::vector<Json> second;
    // The first interaction is still open at its picker, so this start is refused with code 3. The
    // refusal goes to the second handler only, and the first one's reports below show no trace of
    // it.
    m_Auth->uploadProfileImageWithCompletionHandler([this, &second](const Json& report) {
        m_Auth->shownSystemPopup();
        second.push_back(report);
    });
    ASSERT_TRUE(TurnUntil([&] { return !second.empty(); }));
    EXPECT_EQ(second, std::vector<Json>{(Json{{"type", "upload"}, {"error_code", 3}, {"profile_image_url", ""}})});

    m_Auth->shownImagePicker()->Pick(Picture(640, 640));
    ASSERT_TRUE(Ended());
    const std::string address = m_Api->GetURL("/pictures/" + m_User + ".png");
    // The reported address is the hub's own for this user, following the two steps of a successful
    // upload.
    EXPECT_EQ(Reports(), (std::vector<Json>{Status(30), Status(40),
                                            Json{{"type", "upload"}, {"error_code", 1000}, {"profile_image_url", address}}}));
    const std::optional<Orvex::HubServer::Picture> uploaded = m_Api->GetPicture(m_User);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->width, 160u);
    EXPECT_EQ(uploaded->height, 160u);
    EXPECT_EQ(uploaded->fileName, "profileImage.png");
    // The copy in the documents folder keeps the full 640 pixels, while the uploaded one is scaled
    // down to 160.
    const std::shared_ptr<Orvex::Image> saved = Orvex::Image::FromFile(m_Folder.Path("Documents/profileImage.png"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetPixelWidth(), 640u);
}

// A wide picture keeps its proportions: 640 x 320 goes up as 160 x 80.
TEST_F(MVAuthProfileImageTest, AWidePictureKeepsItsProportions) {
    SignedIn();
    m_Auth->uploadProfileImageWithCompletionHandler(Record());
    // Button 0 opens the camera, as the source type checked below shows.
    Menu().PressButton(0);
    ASSERT_NE(m_Auth->shownImagePicker(), nullptr);
    EXPECT_EQ(m_Auth->shownImagePicker()->GetSourceType(), Source::Camera);
    m_Auth->shownImagePicker()->Pick(Picture(640, 320));
    ASSERT_TRUE(Ended());
    const std::optional<Orvex::HubServer::Picture> uploaded = m_Api->GetPicture(m_User);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->width, 160u);
    EXPECT_EQ(uploaded->height, 80u);
}

TEST_F(MVAuthProfileImageTest, ARefusedUploadReportsTheHubsCodeWithoutAnAddress) {
    SignedIn();
    // Makes the hub answer the upload with an error of its own, which has to come through
    // unchanged.
    m_Api->OverrideAnswer("/account/idp/v1/modify/userinfo/picture", Json{{"error", 1234}, {"result", "refused"}});
    m_Auth->uploadProfileImageWithCompletionHandler(Record());
    Menu().PressButton(1);
    m_Auth->shownImagePicker()->Pick(Picture(64, 64));
    ASSERT_TRUE(Ended());
    // Status 20 takes the place of 40 after a failure, and the report leaves out the address key
    // altogether.
    EXPECT_EQ(Reports(), (std::vector<Json>{Status(30), Status(20), Json{{"type", "upload"}, {"error_code", 1234}}}));
}

// A device without a camera or an album ends the interaction, so a later start shows the menu.
TEST_F(MVAuthProfileImageTest, AMissingSourceEndsTheInteraction) {
    SignedIn();
    // The photo library stays available, so the second button's cancel shows that the client
    // doesn't fall back on it when the album is missing.
    Orvex::ImagePickerController::SetSourceTypeAvailable(Source::Camera, false);
    Orvex::ImagePickerController::SetSourceTypeAvailable(Source::SavedPhotosAlbum, false);
    // Both buttons are tried on the same client. The second pass can only get its menu if the
    // first interaction has really ended.
    for (int button : {0, 1}) {
        m_Reports.clear();
        m_Auth->uploadProfileImageWithCompletionHandler(Record());
        Menu().PressButton(button);
        EXPECT_EQ(Reports(), std::vector<Json>{Status(10)}) << button;
        EXPECT_EQ(m_Auth->shownImagePicker(), nullptr);
    }
}

TEST_F(MVAuthProfileImageTest, ClosingTheTabletsPopoverCancels) {
    // Set before the client is created, so the whole interaction runs as on a tablet.
    Orvex::DeviceRecord::GetCurrent().SetIdiom(Orvex::DeviceRecord::Idiom::Pad);
    SignedIn();
    m_Auth->uploadProfileImageWithCompletionHandler(Record());
    Menu().PressButton(1);
    ASSERT_NE(m_Auth->shownPopover(), nullptr);
    // On a tablet the picker sits in a popover. Closing that counts as a cancel, and the picker
    // must be gone as well.
    m_Auth->shownPopover()->DismissByUser();
    EXPECT_EQ(Reports(), std::vector<Json>{Status(10)});
    EXPECT_EQ(m_Auth->shownImagePicker(), nullptr);
}

} // namespace
} // namespace Mirven
