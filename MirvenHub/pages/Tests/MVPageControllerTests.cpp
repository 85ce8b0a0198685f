// MirvenHub/pages/Tests/MVPageControllerTests.cpp
// The board and account pages: layout, opening without a display, closing, files and dialogs.
#include "MirvenHub/pages/Tests/PageFixture.h"

#include "MirvenHub/pages/MVWebviewDelegate.h"
#include "MirvenHub/Common/MVBase64.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/ImageView.h"
#include "Runtime/Core/Utilities/FileUtilities.h"

#include <filesystem>
#include <fstream>

namespace Mirven {
namespace {

using Orvex::Rect;

// Records how a page request ended: how often its completion ran and the last error it brought.
// The completion holds this object's address, so the object must stay in place until the request
// has ended.
struct PageEnded {
    int calls = 0;
    MirvenError::Ptr error;
    MVAuth::ErrorCompletion Record() {
        return [this](MirvenError::Ptr e) {
            error = std::move(e);
            ++calls;
        };
    }
};

TEST(ProfilePanel, CentresATabletPanelAndFillsAPhoneBelowTheStatusBar) {
    struct Case {
        Rect bounds;
        int orientation;
        bool isIpad;
        float inset;
        Rect panel;
    };
    // A tablet panel is 320x480, turned to 480x320 for orientation 3, and centred: (768-320)/2 =
    // 224 and (1024-480)/2 = 272. Bounds 300 wide are narrower than the panel, so it shrinks to
    // 300 and starts at their own x of 10. The 20 inset leaves tablet panels where they are, while
    // on the phone it moves the top down and takes the height from 480 to 460.
    const Case cases[] = {
        {{{0, 0}, {768, 1024}}, 1, true, 20, {{224, 272}, {320, 480}}},
        {{{0, 0}, {1024, 768}}, 3, true, 20, {{272, 224}, {480, 320}}},
        {{{10, 0}, {300, 1024}}, 1, true, 0, {{10, 272}, {300, 480}}},
        {{{0, 0}, {768, 1024}}, 0, true, 0, {{224, 272}, {320, 480}}},
        {{{0, 0}, {320, 480}}, 1, false, 20, {{0, 20}, {320, 460}}},
    };
    for (const Case& c : cases) {
        const Rect panel = MVProfileViewController::ProfilePanel(c.bounds, c.orientation, c.isIpad, c.inset);
        EXPECT_EQ(panel, c.panel) << c.bounds.size.width << "x" << c.bounds.size.height << " " << c.orientation;
    }
    // The border reaches 33 beyond the panel at the left and right, 28 above and 38 below: 224-33
    // = 191, 272-28 = 244, 320+66 = 386 and 480+28+38 = 546.
    EXPECT_EQ(MVProfileViewController::BorderFrame(Rect{{224, 272}, {320, 480}}), (Rect{{191, 244}, {386, 546}}));
}

using PageTest = PageFixture;

TEST_F(PageTest, ATabletProfilePanelAndItsBorderSitInTheMiddleOfTheWindow) {
    // The tablet-sized window becomes the key window before the page opens, and the expected
    // frames follow from its 768x1024 bounds, the same numbers as in the first case of the panel
    // test.
    Orvex::Window tablet(Rect{{0, 0}, {768, 1024}});
    tablet.MakeKeyAndVisible();
    MVProfileViewController page(true);
    page.showProfilePage();
    EXPECT_EQ(page.backgroundView().GetFrame(), (Rect{{224, 272}, {320, 480}}));
    ASSERT_NE(page.frameImageView(), nullptr);
    EXPECT_EQ(page.frameImageView()->GetFrame(), (Rect{{191, 244}, {386, 546}}));
    // The tablet window is a local that goes away when the test returns, so the fixture's window
    // takes the key role back first.
    m_Window.MakeKeyAndVisible();
}

TEST_F(PageTest, WithoutADisplayEveryOpenerEndsAsCancelled) {
    MVAuth& auth = Create();
    PageEnded board;
    PageEnded guide;
    auth.showArticlePageWithCompletionHandler(2, board.Record());
    auth.showLoginGuideWithCompletionHandler(guide.Record());
    // Neither ending is expected before the loop turns. The assertion also guards the lines below,
    // which read errors that stay null until a completion has run.
    ASSERT_TRUE(TurnUntil([&] { return board.calls > 0 && guide.calls > 0; }));
    EXPECT_EQ(board.error->code(), 906);
    EXPECT_EQ(board.error->domain(), "request canceled");
    EXPECT_EQ(guide.error->code(), 906);
    // Work still queued after the completions gets its turn here, so the checks see the final
    // state: neither controller is left behind.
    m_Loop.RunUntilIdle();
    EXPECT_EQ(MVHubPages::sharedPages().articleController(), nullptr);
    EXPECT_EQ(MVHubPages::sharedPages().profileController(), nullptr);
}

TEST_F(PageTest, TheBoardPageSendsItsStartModeAtBoot) {
    struct Case {
        std::function<void(MVArticleViewController&)> open;
        Json param;
    };
    // The article modes carry an articleType, 1 for the clan page and 0 for the other two, next to
    // their own keys. The web address mode sends its url alone.
    const Case cases[] = {
        {[](MVArticleViewController& p) { p.showClanArticlePage("77"); }, Json{{"clanID", "77"}, {"articleType", 1}}},
        {[](MVArticleViewController& p) { p.showArticlePage(2); }, Json{{"tabIndex", 2}, {"articleType", 0}}},
        {[](MVArticleViewController& p) { p.showArticleContentPage(0, 9); },
         Json{{"category_id", 0}, {"article_id", 9}, {"native_call", true}, {"articleType", 0}}},
        {[](MVArticleViewController& p) { p.showWebUrlPage("https://127.0.0.1/a"); }, Json{{"url", "https://127.0.0.1/a"}}},
    };
    for (const Case& c : cases) {
        MVArticleViewController page(false);
        c.open(page);
        EXPECT_EQ(page.getStartParam(), c.param);
        // The page script gets its start mode from the boot answer, under "param", so that answer
        // has to carry the same object as getStartParam.
        EXPECT_EQ(page.webDelegate().boot()["param"], c.param);
    }
}

TEST_F(PageTest, GoingToTheBackgroundClosesTheProfilePageForTheHubClient) {
    MVAuth& auth = Create();
    PageEnded first;
    auth.showLoginGuideWithCompletionHandler(first.Record());
    MVProfileViewController page(false);
    page.setDelegate(&MVHubPages::sharedPages());
    page.showProfilePage();
    ASSERT_TRUE(TurnUntil([&] { return first.calls > 0; })) << "headless the page closes at once";
    // Assigning a fresh value resets the count and the error but keeps the object's address, so it
    // can serve the next request.
    first = PageEnded{};

    // A page that did show: the background notice must end the pending request too.
    auth.showLoginGuideWithCompletionHandler(first.Record());
    page.applicationDidEnterBackgroundNotificationProfile();
    // The loop is not turned between the notice and this check: the completion has to run inside
    // the notice itself, and exactly once.
    ASSERT_EQ(first.calls, 1);
    EXPECT_EQ(first.error->code(), 906);
    PageEnded second;
    auth.showLoginGuideWithCompletionHandler(second.Record());
    // This time the notice comes through the application instead of a direct call to the page's
    // handler, and again the request must have ended by the time the call returns.
    m_App.EnterBackground();
    ASSERT_EQ(second.calls, 1);
    EXPECT_EQ(second.error->code(), 906) << "a later page is not refused as in progress";
}

TEST_F(PageTest, TheAgreementPageStaysAndClosesWithoutTellingTheClient) {
    MVAuth& auth = Create();
    auth.showPageWithCompletionHandler(3, nullptr);
    // The rest of the test depends on this start page: it is what makes the page built below
    // ignore the background notice and close without calling its delegate.
    ASSERT_EQ(auth.startPage(), "agree");
    struct Closes : MVProfileViewControllerDelegate {
        void didCloseProfilePage() override { ++count; }
        int count = 0;
    } closes;
    MVProfileViewController page(false);
    page.setDelegate(&closes);
    page.applicationDidEnterBackgroundNotificationProfile();
    // The background notice and an explicit close are both tried before the count is read, so
    // neither of them may reach the delegate.
    page.closeProfilePage();
    EXPECT_EQ(closes.count, 0);
}

TEST_F(PageTest, OnlyFilesBelowTheDocumentsFolderAreDeleted) {
    const std::string documents = MVPageController::documentsFolder();
    std::filesystem::create_directories(documents + "/posts");
    std::filesystem::create_directories(m_Folder.Path("home/DocumentsOther"));
    const std::string outside = m_Folder.Path("home/kept.txt");
    const std::string sibling = m_Folder.Path("home/DocumentsOther/kept.txt");
    const std::string inside = documents + "/posts/1.jpg";
    for (const std::string& path : {outside, sibling, inside})
        std::ofstream(path) << "x";
    // By its name the link lies inside the documents folder, but it resolves to the file outside.
    std::filesystem::create_symlink(outside, documents + "/link.txt");
    MVArticleViewController page(false);
    // Five entries must be passed over: a path that climbs out through "..", a file in a sibling
    // folder whose name starts like the documents folder's, a link that leads outside, the folder
    // itself, and a number where a path belongs. The one real file stands after four of them, so a
    // refused entry must not end the work on the list.
    const Json list = Json::array({documents + "/../kept.txt", sibling, documents + "/link.txt", documents, inside, 7});
    page.deleteFiles(Json{{"fileList", list}});
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::exists(sibling));
    EXPECT_TRUE(std::filesystem::exists(documents));
    EXPECT_FALSE(std::filesystem::exists(inside));
}

TEST_F(PageTest, DialogsAnswerTheirCallbackOnce) {
    Create();
    RecordingPage<MVArticleViewController> page(false);
    page.showDialog(DialogCall("yes", {{"type", "yesNo"}, {"message", "Sure?"}, {"param", "p1"}}));
    ASSERT_NE(page.shownAlert(), nullptr);
    // Button 1 is the confirming one in a yesNo dialog, whereas the plain ok dialog below is
    // confirmed with button 0.
    EXPECT_EQ(page.shownAlert()->GetButtonTitle(1), "OK");
    page.shownAlert()->PressButton(1);
    page.showDialog(DialogCall("ok", {{"type", "ok"}, {"message", "Done"}}));
    page.shownAlert()->PressButton(0);
    page.showDialog(DialogCall("unknown", {{"type", "somethingElse"}}));
    EXPECT_EQ(page.callback(), "unknown") << "an unknown dialog keeps its callback and never answers";
    // Three dialogs were shown but two answered: the unknown type adds no script.
    ASSERT_EQ(page.scripts.size(), 2u);
    EXPECT_TRUE(page.scripts[0].starts_with("hubApi.onInvokeResult('yes' , ")) << page.scripts[0];
    // The index is 0 in both answers although buttons 1 and 0 were pressed, so it is not the
    // button's number. The param comes back when the call had one and is left out otherwise.
    EXPECT_EQ(page.DialogAnswers(),
              (std::vector<Json>{Json{{"result", {{"result", true}, {"index", 0}, {"param", "p1"}}}},
                                 Json{{"result", {{"result", true}, {"index", 0}}}}}));
}

TEST_F(PageTest, AccountAndPictureMenusAnswerWithTheirIndexesOrACancel) {
    Create();
    struct Case {
        Json argument;
        int button;
        Json answer;
    };
    // The answered index depends on the menu's form, not on the button alone: with a checked
    // email, buttons 1 and 2 answer 2 and 3, while without one button 2 answers 2. An imageUrl
    // likewise moves the cancel of the profile picture menu from button 2 to button 3. A cancel
    // answers with error -900 and no result.
    const Case cases[] = {
        {{{"type", "account"}, {"email_checked", true}}, 1, Json{{"result", {{"index", 2}}}}},
        {{{"type", "account"}, {"email_checked", false}}, 2, Json{{"result", {{"index", 2}}}}},
        {{{"type", "account"}, {"email_checked", true}}, 2, Json{{"result", {{"index", 3}}}}},
        {{{"type", "profileImageSelect"}, {"imageUrl", "https://x/p.png"}}, 3, Json{{"error", -900}}},
        {{{"type", "profileImageSelect"}}, 2, Json{{"error", -900}}},
        {{{"type", "articleImageSelect"}}, 2, Json{{"error", -900}}},
    };
    for (const Case& c : cases) {
        RecordingPage<MVArticleViewController> page(false);
        page.showDialog(DialogCall("m", c.argument));
        ASSERT_NE(page.shownPictureMenu(), nullptr) << c.argument;
        page.shownPictureMenu()->PressButton(c.button);
        EXPECT_EQ(page.DialogAnswers(), (std::vector<Json>{c.answer})) << c.argument;
        // An answered dialog gives up its callback, unlike the unknown dialog in the test above.
        EXPECT_FALSE(page.callback()) << c.argument;
    }
    RecordingPage<MVProfileViewController> profile(false);
    profile.showDialog(DialogCall("m", {{"type", "profileImageSelect"}, {"imageUrl", "https://x/p.png"}}));
    profile.shownPictureMenu()->PressButton(3);
    EXPECT_EQ(profile.DialogAnswers(), (std::vector<Json>{Json{{"error", -900}}})) << "the cancel answers once";
    profile.showDialog(DialogCall("m", {{"type", "articleImageSelect"}}));
    // The null also shows that the menu cancelled before is no longer held as the shown one.
    EXPECT_EQ(profile.shownPictureMenu(), nullptr) << "the profile page offers no post pictures";
}

// A picture chosen in the picker of the given menu button.
std::shared_ptr<Orvex::Image> RedSquare() {
    // Four bytes for each of the 200x200 pixels make 160000, all 0xFF, so the picture is one plain
    // colour.
    std::vector<uint8_t> pixels(200 * 200 * 4, 0xFF);
    return std::make_shared<Orvex::Image>(200, 200, 1.0f, std::move(pixels));
}

TEST_F(PageTest, APostPictureIsSavedAsJpegOrAnswersThatItCouldNot) {
    Create();
    // Availability is a static setting of the picker class, not of a page, and is in place before
    // the menu button opens a picker.
    Orvex::ImagePickerController::SetSourceTypeAvailable(Orvex::ImagePickerController::SourceType::SavedPhotosAlbum, true);
    RecordingPage<MVArticleViewController> page(false);
    page.showDialog(DialogCall("post", {{"type", "articleImageSelect"}}));
    page.shownPictureMenu()->PressButton(1);
    ASSERT_NE(page.shownImagePicker(), nullptr);
    page.shownImagePicker()->Pick(RedSquare());
    ASSERT_TRUE(TurnUntil([&] { return !page.scripts.empty(); }));
    const Json saved = page.DialogAnswers().at(0);
    // Picture answers use the "error" field for success as well: 1000 comes with a result,
    // negative values report the other outcomes.
    EXPECT_EQ(saved["error"], 1000);
    const std::string path = saved["result"]["filePath"];
    EXPECT_TRUE(path.starts_with(MVPageController::documentsFolder() + "/") && path.ends_with(".jpg")) << path;
    const std::vector<uint8_t> bytes = MVBase64::decodeWithString(saved["result"]["base64encodedData"].get<std::string>()).value();
    // The size is asserted first because the next lines index into the bytes.
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8) << "a JPEG stream";

    // Documents is a file now: nothing can be saved below it.
    std::filesystem::remove_all(MVPageController::documentsFolder());
    std::ofstream(MVPageController::documentsFolder()) << "in the way";
    // The earlier answer has to go, or the wait below would end at once and the check would read
    // the old script.
    page.scripts.clear();
    page.showDialog(DialogCall("post2", {{"type", "articleImageSelect"}}));
    page.shownPictureMenu()->PressButton(1);
    page.shownImagePicker()->Pick(RedSquare());
    ASSERT_TRUE(TurnUntil([&] { return !page.scripts.empty(); }));
    EXPECT_EQ(page.DialogAnswers().at(0), (Json{{"error", -9000}, {"result", "failed to save image"}}));
    // A failed save releases the callback just as a successful one does.
    EXPECT_FALSE(page.callback());
}

TEST_F(PageTest, AProfilePictureThatCannotBeSavedIsAnsweredAndOneThatCanIsUploaded) {
    Create();
    LoginOutcome login;
    SignIn(login);
    Orvex::ImagePickerController::SetSourceTypeAvailable(Orvex::ImagePickerController::SourceType::SavedPhotosAlbum, true);
    RecordingPage<MVProfileViewController> page(false);
    page.showDialog(DialogCall("pic", {{"type", "profileImageSelect"}}));
    page.shownPictureMenu()->PressButton(1);
    page.shownImagePicker()->Pick(RedSquare());
    // A profile picture that can be saved is answered twice under one call: first -1000 with an
    // empty result, then 1000 with a text. Waiting for a single script would stop too early.
    ASSERT_TRUE(TurnUntil([&] { return page.scripts.size() == 2; }));
    const std::vector<Json> answers = page.DialogAnswers();
    EXPECT_EQ(answers[0], (Json{{"error", -1000}, {"result", ""}}));
    EXPECT_EQ(answers[1]["error"], 1000);
    EXPECT_TRUE(answers[1]["result"].is_string()) << answers[1];
    EXPECT_FALSE(page.callback());

    std::filesystem::create_directories(m_Folder.Path("home/Library"));
    // Whatever the first picture left here is removed, so that a plain file can take the folder's
    // place and saving below it fails. Removing a path that does not exist is no error.
    std::filesystem::remove_all(m_Folder.Path("home/Library/Documentation"));
    std::ofstream(m_Folder.Path("home/Library/Documentation")) << "in the way";
    page.scripts.clear();
    page.showDialog(DialogCall("pic2", {{"type", "profileImageSelect"}}));
    page.shownPictureMenu()->PressButton(1);
    page.shownImagePicker()->Pick(RedSquare());
    ASSERT_TRUE(TurnUntil([&] { return !page.scripts.empty(); })) << "the page is told, not left waiting";
    // When saving fails, the failure is the first answer: no -1000 comes before it.
    EXPECT_EQ(page.DialogAnswers().at(0), (Json{{"error", -9000}, {"result", "failed to save image"}}));
    EXPECT_FALSE(page.callback());
}

} // namespace
} // namespace Mirven
