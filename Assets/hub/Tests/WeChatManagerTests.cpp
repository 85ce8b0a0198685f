// Assets/hub/Tests/WeChatManagerTests.cpp
// WeChat invitations against the hub service and a picture host on loopback: the caller's texts,
// the thumbnail shrunk past 32000 bytes, fetched once, and never from an address that is not a web
// one or past the size cap.
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/Tests/HubBridgeScene.h"
#include "Assets/hub/WeChatManager.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/SocialClients/WeChatApi.h"
#include "Tools/AssetHost/AssetHost.h"

#include <filesystem>

namespace Game {
namespace {

// A 64 × 32 picture padded after its end to the byte count; the decoder stops at the picture's end.
std::vector<uint8_t> PictureOfBytes(size_t bytes) {
    // Four bytes per pixel, 64 * 32 * 4 = 8192 in all, every one of them 90.
    std::vector<uint8_t> png =
        Orvex::Image(64, 32, 1.0f, std::vector<uint8_t>(64 * 32 * 4, 90)).PNGRepresentation();
    // The larger of the two sizes is used, so a small byte count never cuts into the picture
    // itself.
    png.resize(std::max(bytes, png.size()), 0);
    return png;
}

TEST(WeChatThumbnail, ShrinksEachSideByTheBytesOverThirtyTwoThousand) {
    struct Case {
        size_t bytes;
        uint32_t width;
        uint32_t height;
    };
    // 32000 bytes is the last size left alone. One byte more halves each side to 32 × 16, and
    // 96000 bytes divides each by four, to 16 × 8.
    const Case cases[] = {{32000, 64, 32}, {32001, 32, 16}, {96000, 16, 8}};
    for (const Case& c : cases) {
        const std::shared_ptr<const Orvex::Image> image = WeChatManager::thumbnailOf(PictureOfBytes(c.bytes));
        ASSERT_NE(image, nullptr) << c.bytes;
        EXPECT_EQ(image->GetPixelWidth(), c.width) << c.bytes;
        EXPECT_EQ(image->GetPixelHeight(), c.height) << c.bytes;
    }
    // Bytes that are no picture give null, not an empty image, so callers have to test the result.
    EXPECT_EQ(WeChatManager::thumbnailOf({1, 2, 3}), nullptr);
}

class WeChatInvitations : public HubBridgeScene {
protected:
    // The picture is in the folder before the host starts. The shared WeChat client and the
    // thumbnail cache are cleared so that the counts of messages and fetches begin at zero. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        HubBridgeScene::SetUp();
        const std::vector<uint8_t> picture = PictureOfBytes(40000);
        std::filesystem::create_directories(m_Folder.Path("pictures"));
        Orvex::WriteTestFile(m_Folder.Path("pictures/car.png"), std::string(picture.begin(), picture.end()));
        m_Pictures = std::make_unique<Orvex::AssetHost>(m_Folder.Path("pictures"));
        ASSERT_TRUE(m_Pictures->IsRunning());
        Orvex::WeChatApi::Shared().Reset();
        WeChatManager::clearThumbnails();
        Initialize();
        SignIn();
    }
    // The shared state is cleared before the base fixture takes down its own.
    void TearDown() override {
        Orvex::WeChatApi::Shared().Reset();
        WeChatManager::clearThumbnails();
        HubBridgeScene::TearDown();
    }
    // The count is the total since SetUp, not the number of new messages: a test's second
    // invitation waits for 2.
    bool Sent(size_t count) {
        return FramesUntil([&] { return Orvex::WeChatApi::Shared().SentMessages().size() == count; });
    }
    std::unique_ptr<Orvex::AssetHost> m_Pictures;
};

TEST_F(WeChatInvitations, TheCallersTextsAndAShrunkThumbnailFetchedOnce) {
    const std::string address = m_Pictures->GetURL("/car.png");
    _mv_inviteByWechat("Title", "Message", address.c_str());
    ASSERT_TRUE(Sent(1));
    Orvex::WeChatApi::LinkMessage link = Orvex::WeChatApi::Shared().SentMessages()[0];
    EXPECT_EQ(link.title, "Title");
    EXPECT_EQ(link.description, "Message");
    EXPECT_EQ(link.scene, 0);
    EXPECT_FALSE(link.isText);
    ASSERT_NE(link.thumbnail, nullptr);
    // The picture is served as 40000 bytes, over the 32000 limit, so its width of 64 is halved.
    EXPECT_EQ(link.thumbnail->GetPixelWidth(), 32u);

    _mv_inviteByWechat("Title", "", address.c_str());
    ASSERT_TRUE(Sent(2));
    EXPECT_NE(Orvex::WeChatApi::Shared().SentMessages()[1].thumbnail, nullptr);
    // The second invitation also had its thumbnail, yet the host saw one request: the picture came
    // from the cache.
    EXPECT_EQ(m_Pictures->GetRequests().size(), 1u);
}

TEST_F(WeChatInvitations, NoThumbnailFromAnAddressThatIsNotAWebOneOrPastTheCap) {
    // The address names a picture that exists, so the missing thumbnail comes from the kind of
    // address and not from a failed read.
    _mv_inviteByWechat("Title", "Message", ("file://" + m_Folder.Path("pictures/car.png")).c_str());
    ASSERT_TRUE(Sent(1));
    EXPECT_EQ(Orvex::WeChatApi::Shared().SentMessages()[0].thumbnail, nullptr);

    // The cap of 1000 lies far below the picture's 40000 bytes. The cache cannot supply it either,
    // since the file address above gave no thumbnail, and the invitation still goes out with its
    // texts.
    UseSettings({{WeChatManager::kThumbnailCapSetting, "1000"}});
    _mv_inviteByWechat("Title", "Message", m_Pictures->GetURL("/car.png").c_str());
    ASSERT_TRUE(Sent(2));
    EXPECT_EQ(Orvex::WeChatApi::Shared().SentMessages()[1].thumbnail, nullptr);
    EXPECT_EQ(Orvex::WeChatApi::Shared().SentMessages()[1].description, "Message");
}

} // namespace
} // namespace Game
