// What a player is given: the mailbox's present and letter and its exchange tickets, the cup's
// point rewards, the league's record medals, the gacha's boosters and promotion, and the message
// channels a friend is invited by, each a sign of its own on a badge or tile of its colour.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kRewardSide = 32;

void Present(VectorPicture& picture, Point centre, float half, Rgba box, Rgba ribbon) {
    picture.Box(centre, {half, half * 0.8f}, 2, box);
    picture.Box({centre.x, centre.y + half * 0.8f}, {half + 1.5f, 2.5f}, 1, Darker(box, 0.8f));
    picture.Box(centre, {half * 0.2f, half * 0.8f}, 0, ribbon);
    picture.Ring({centre.x - 3.5f, centre.y + half * 0.8f + 4}, 4, 2, ribbon);
    picture.Ring({centre.x + 3.5f, centre.y + half * 0.8f + 4}, 4, 2, ribbon);
}

void PaintPresent(VectorPicture& picture) {
    Present(picture, {16, 13}, 12, {220, 60, 70, 255}, kGold);
}
void PaintLetter(VectorPicture& picture) {
    constexpr Rgba kPaper{245, 245, 250, 255};
    picture.Box({16, 14.5f}, {14, 10}, 2, Rgba{70, 130, 220, 255});
    picture.Box({16, 16}, {13, 9}, 1.5f, kPaper);
    picture.Line({4, 24}, {16, 14}, 2, Rgba{70, 130, 220, 255});
    picture.Line({16, 14}, {28, 24}, 2, Rgba{70, 130, 220, 255});
}
// An exchange ticket of the maker's colour, its sign on the stub.
void Ticket(VectorPicture& picture, Rgba colour) {
    Tile(picture, {16, 16}, {15, 10}, 3, colour);
    for (const float y : {11.0f, 16.0f, 21.0f})
        picture.Box({22, y}, {0.8f, 1.5f}, 0.5f, Darker(colour, 0.6f));
}
void PaintPartsTicket(VectorPicture& picture) {
    Ticket(picture, {90, 180, 90, 255});
    Gear(picture, {11, 16}, 5, 6, kWhite, {90, 180, 90, 255});
}
void PaintTarvikTicket(VectorPicture& picture) {
    Ticket(picture, {40, 160, 250, 255});
    Star(picture, {11, 16}, 5.5f, 2.4f, kWhite);
}
void PaintPipkarTicket(VectorPicture& picture) {
    Ticket(picture, {250, 160, 30, 255});
    picture.Disc({11, 16}, 4.5f, kWhite);
    picture.Disc({11, 16}, 2, Rgba{250, 160, 30, 255});
}

// The race items, which the cup's point rewards and the garage's item shop show: the gold ticket,
// the nitro charger, the nitro tank and the cheer. The nitro's two wear its orange bolt.
void Bolt(VectorPicture& picture, Point centre, float scale, Rgba colour) {
    const auto at = [&](float x, float y) { return Point{centre.x + x * scale, centre.y + y * scale}; };
    picture.Polygon({at(2, 8), at(-5, -1), at(0, -1), at(-2, -8), at(5, 1), at(0, 1)}, colour);
}
constexpr Rgba kNitroOrange{250, 160, 30, 255};

void PaintGoldTicket(VectorPicture& picture) {
    picture.Polygon({{3, 7}, {27, 4}, {29, 25}, {5, 28}}, kGoldDark);
    picture.Polygon({{5, 9}, {25.5f, 6.5f}, {27, 23}, {6.5f, 25.5f}}, kGold);
    picture.Line({19.5f, 8}, {21, 24}, 1, kGoldDark);
    Star(picture, {12.5f, 16.5f}, 5.5f, 2.4f, kWhite);
}
void PaintNitroCharger(VectorPicture& picture) {
    for (const float x : {12.0f, 20.0f})
        picture.Box({x, 28}, {1.5f, 3}, 0.5f, {170, 176, 190, 255});
    Tile(picture, {16, 14}, {11, 11}, 3, {60, 70, 96, 255});
    Bolt(picture, {16, 14}, 1.1f, kNitroOrange);
}
void PaintNitroTank(VectorPicture& picture) {
    picture.Box({16, 28}, {4, 2.5f}, 1, Darker(kRed, 0.7f));
    picture.Box({16, 14}, {10, 12.5f}, 6, Darker(kRed, 0.7f));
    picture.Box({16, 14}, {8.5f, 11}, 5, kRed);
    picture.Box({11, 16}, {1.5f, 7}, 1.5f, Lighter(kRed, 0.4f));
    Bolt(picture, {17, 13}, 0.9f, kNitroOrange);
}
void PaintCheer(VectorPicture& picture) {
    picture.Polygon({{5, 12}, {12, 12}, {25, 4}, {25, 28}, {12, 20}, {5, 20}}, Darker(kBlue, 0.7f));
    picture.Polygon({{7, 13.5f}, {12.5f, 13.5f}, {23.5f, 7}, {23.5f, 25}, {12.5f, 18.5f}, {7, 18.5f}}, kBlue);
    picture.Line({9, 12}, {11, 5}, 3, Darker(kBlue, 0.7f));
    for (const float y : {10.0f, 16.0f, 22.0f})
        picture.Line({27.5f, 16 + (y - 16) * 0.3f}, {30, y}, 1.5f, kGold);
}

// The league's record medals: gold, silver and bronze, ribbons above.
void Medal(VectorPicture& picture, Rgba metal) {
    picture.Polygon({{9, 31}, {15, 31}, {19, 18}, {13, 18}}, kBlue);
    picture.Polygon({{23, 31}, {17, 31}, {13, 18}, {19, 18}}, Darker(kBlue, 0.75f));
    Badge(picture, {16, 12}, 11, metal);
}
void PaintFirst(VectorPicture& picture) {
    Medal(picture, kGold);
    Star(picture, {16, 12}, 5, 2.2f, kGoldLight);
}
void PaintSecond(VectorPicture& picture) {
    Medal(picture, {190, 196, 206, 255});
    picture.Ring({16, 12}, 5, 2, kWhite);
}
void PaintThird(VectorPicture& picture) {
    Medal(picture, {196, 120, 60, 255});
    picture.Box({16, 12}, {2, 4.5f}, 1, Lighter({196, 120, 60, 255}, 0.5f));
}

// The gacha's boosters: a rocket of the maker's colour; its promotion a pink ribbon badge.
void Booster(VectorPicture& picture, Rgba colour) {
    picture.Polygon({{16, 31}, {23, 20}, {23, 8}, {9, 8}, {9, 20}}, Darker(colour, 0.65f));
    picture.Polygon({{16, 28}, {21, 19}, {21, 10}, {11, 10}, {11, 19}}, colour);
    picture.Disc({16, 18}, 3, kWhite);
    picture.Polygon({{9, 12}, {3, 4}, {9, 6}}, Darker(colour, 0.65f));
    picture.Polygon({{23, 12}, {29, 4}, {23, 6}}, Darker(colour, 0.65f));
    picture.Polygon({{13, 8}, {16, 1}, {19, 8}}, kGold);
}
void PaintMakerBooster(VectorPicture& picture) {
    Booster(picture, {250, 160, 30, 255});
}
void PaintPartnerBooster(VectorPicture& picture) {
    Booster(picture, {40, 160, 250, 255});
}
void PaintPromotion(VectorPicture& picture) {
    constexpr Rgba kPink{230, 60, 120, 255};
    picture.Polygon({{2, 26}, {30, 26}, {26, 17}, {30, 8}, {2, 8}, {6, 17}}, Darker(kPink, 0.65f));
    picture.Polygon({{5, 24}, {27, 24}, {24, 17}, {27, 10}, {5, 10}, {8, 17}}, kPink);
    Star(picture, {16, 17}, 6, 2.6f, kWhite);
}

// The channels an invitation goes by: a speech bubble of the channel's colour with its sign.
void Bubble(VectorPicture& picture, Rgba colour) {
    picture.Box({16, 18}, {14, 11}, 7, Darker(colour, 0.7f));
    picture.Box({16, 18}, {12.5f, 9.5f}, 6, colour);
    picture.Polygon({{7, 10}, {5, 2}, {14, 9}}, colour);
}
void PaintText(VectorPicture& picture) {
    Bubble(picture, {90, 200, 90, 255});
    for (const float x : {10.0f, 16.0f, 22.0f})
        picture.Disc({x, 18}, 2, kWhite);
}
void PaintTalk(VectorPicture& picture) {
    Bubble(picture, {250, 225, 0, 255});
    picture.Box({16, 18}, {6, 4}, 3, kInk);
}
void PaintChat(VectorPicture& picture) {
    Bubble(picture, {0, 195, 0, 255});
    picture.Line({10, 18}, {22, 18}, 2.5f, kWhite);
    picture.Line({10, 22}, {18, 22}, 2.5f, kWhite);
}
void PaintMessage(VectorPicture& picture) {
    Bubble(picture, {70, 170, 250, 255});
    picture.Ring({16, 18}, 5, 2, kWhite);
}
void PaintMail(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 11}, 2, {210, 80, 60, 255});
    picture.Line({4, 24}, {16, 15}, 2, kWhite);
    picture.Line({16, 15}, {28, 24}, 2, kWhite);
}
void PaintSocial(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {60, 90, 160, 255});
    picture.Disc({16, 20}, 4.5f, kWhite);
    picture.Box({16, 9}, {7, 4}, 3, kWhite);
}
void PaintCall(VectorPicture& picture) {
    Bubble(picture, {40, 200, 120, 255});
    picture.Line({11, 23}, {14, 14}, 3, kWhite);
    picture.Line({14, 14}, {22, 12}, 3, kWhite);
}
// A friend's reward: a present, green-ribboned.
void PaintFriendReward(VectorPicture& picture) {
    Present(picture, {16, 13}, 12, {40, 180, 60, 255}, kWhite);
}

constexpr PictureCell kRewards[] = {
    {"box_list_item", kRewardSide, kRewardSide, &PaintPresent},
    {"box_list_text", kRewardSide, kRewardSide, &PaintLetter},
    {"box_exchange_parts", kRewardSide, kRewardSide, &PaintPartsTicket},
    {"box_exchange_tarvik", kRewardSide, kRewardSide, &PaintTarvikTicket},
    {"box_exchange_pipkar", kRewardSide, kRewardSide, &PaintPipkarTicket},
    {"challpoint_item0", kRewardSide, kRewardSide, &PaintGoldTicket},
    {"challpoint_item1", kRewardSide, kRewardSide, &PaintNitroCharger},
    {"challpoint_item2", kRewardSide, kRewardSide, &PaintNitroTank},
    {"challpoint_item3", kRewardSide, kRewardSide, &PaintCheer},
    {"lque_record_list_1st", kRewardSide, kRewardSide, &PaintFirst},
    {"lque_record_list_2nd", kRewardSide, kRewardSide, &PaintSecond},
    {"lque_record_list_3rd", kRewardSide, kRewardSide, &PaintThird},
    {"booster_pipkaR", kRewardSide, kRewardSide, &PaintMakerBooster},
    {"booster_tarvik", kRewardSide, kRewardSide, &PaintPartnerBooster},
    {"add_gm_promotion", kRewardSide, kRewardSide, &PaintPromotion},
    {"sms", kRewardSide, kRewardSide, &PaintText},
    {"katalk", kRewardSide, kRewardSide, &PaintTalk},
    {"line", kRewardSide, kRewardSide, &PaintChat},
    {"iMessage", kRewardSide, kRewardSide, &PaintMessage},
    {"email", kRewardSide, kRewardSide, &PaintMail},
    {"facebook", kRewardSide, kRewardSide, &PaintSocial},
    {"whatsapp", kRewardSide, kRewardSide, &PaintCall},
    {"img01", kRewardSide, kRewardSide, &PaintFriendReward}};

} // namespace

std::span<const PictureCell> RewardPictures() {
    return kRewards;
}

} // namespace Orvex
