// Assets/protocol/garage/Tests/GarageRecordTests.cpp
#include "Assets/net/Wave/TypeInfo.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/garage/GarageClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_record_tests {

using Props = WireHex::Props;
// Lengths are counted in bytes, not in hex characters: Cut(hex, 44) keeps the first 44 bytes.
const auto Cut = WireHex::Cut;
const auto Join = WireHex::Join;
// Writes a number low byte first in the given number of bytes: Le(2035, 2) is F3 07.
const auto Le = WireHex::Le;
// A property table on the wire is a four-byte count, then a two-byte key and a four-byte value for
// each property, so n properties take 4 + 6n bytes. The sizes expected below follow from this.
const auto PropHex = WireHex::PropHex;

// Sets the properties in the order given, which is also the order they are encoded in. It takes a
// reference so that it can fill a header or money record already nested in a message.
template <typename R>
void Fill(R& record, const Props& props) {
    for (const auto& [key, value] : props)
        record.SetPropTable(key, value);
}

template <typename R>
std::shared_ptr<R> Filled(const Props& props) {
    auto record = R::New();
    Fill(*record, props);
    return record;
}

// Gives consecutive keys the values 10, 20, 30 and so on: Numbered(700, 4) is 700 to 703 with 10
// to 40. No two values are equal, so swapped fields show up in the bytes.
Props Numbered(int16_t first, int count) {
    Props props;
    for (int i = 0; i < count; ++i)
        props.push_back({static_cast<int16_t>(first + i), 10 * (i + 1)});
    return props;
}

// Five properties, 34 bytes encoded.
const Props kCarKeys = {{323, 1200}, {324, 7}, {325, 30}, {722, 100}, {724, 64}};
// Six properties, 40 bytes encoded. The zero under 321 is written like any other value.
const Props kMoney = {{314, 3}, {315, 1500}, {725, 20}, {321, 0}, {320, 2}, {730, 9}};


// A car model with three properties of its own, statistics for levels 1 and 2, and caps 30, 40 and
// 50. FilledCarHex spells out the same content by hand, so the two must be changed together.
std::shared_ptr<game_car_info> FilledCar() {
    auto car = Filled<game_car_info>({{451, 5}, {454, 1300}, {670, 8}});
    for (int16_t level : {1, 2})
        car->GetLevelStatTableInfo()->SetLevelStatTable(level, Filled<game_car_level_stat_info>(Numbered(441, 10)));
    for (int16_t cap : {30, 40, 50})
        car->GetLevelLimitTableInfo()->SetLevelLimitTable(cap, Filled<game_car_level_limit_info>({{371, cap}}));
    return car;
}

// The expected bytes of FilledCar: 22 for its own properties, 4 + 2 * 66 for the levels and 4 + 3
// * 12 for the caps, 198 in all. A nested table is a four-byte count, then a two-byte key before
// each record.
std::string FilledCarHex() {
    std::vector<std::string> parts = {PropHex({{451, 5}, {454, 1300}, {670, 8}}), Le(2, 4)};
    for (int level : {1, 2})
        parts.push_back(Le(level, 2) + " " + PropHex(Numbered(441, 10)));
    // The cap table's count comes after the last level record: the two tables follow one another
    // and are not interleaved.
    parts.push_back(Le(3, 4));
    for (int cap : {30, 40, 50})
        parts.push_back(Le(cap, 2) + " " + PropHex({{371, static_cast<int32_t>(cap)}}));
    return Join(parts);
}

// One crew member under key 13401 with two levels of four values: 4 + 2 + 16 for the table count,
// key and properties, then 4 + 2 * 30 for the levels, 86 bytes.
std::shared_ptr<game_crew_table_info> FilledCrewTable() {
    auto crew = Filled<game_crew_info>({{1, 2}, {3, 4}});
    for (int16_t level : {1, 2})
        crew->GetLevelStatTableInfo()->SetLevelStatTable(level, Filled<game_crew_level_stat_info>(Numbered(700, 4)));
    auto table = game_crew_table_info::New();
    table->SetCrewTable(13401, crew);
    return table;
}

// One outer entry holding one grade holding one entry, whose const info has two properties and one card
// ratio record of one property.
std::shared_ptr<game_compound_const_spec_grade_table_info> CompoundTable() {
    // Built from the innermost record outwards. The keys 1, 2, 7 and 4 differ at each depth, so a
    // level read or written in the wrong place changes the bytes.
    auto info = Filled<game_compound_const_info>({{601, 50}, {602, 3}});
    info->SetCardRatioTable(4, Filled<game_card_ratio_info>({{603, 25}}));
    auto entries = game_compound_const_table_info::New();
    entries->SetCompoundConstTable(7, info);
    auto grades = game_compound_const_grade_table_info::New();
    grades->SetCompoundGradeTable(2, entries);
    auto outer = game_compound_const_spec_grade_table_info::New();
    outer->SetCompoundSpecGradeTable(1, grades);
    return outer;
}

// By offset: the outer entry starts at 0, the grade at 6, the entry at 12, the const info's
// properties at 18, the ratio table at 34 and the ratio record at 40, ending at 50. The cut
// lengths tested below are chosen from these offsets.
const std::string kCompoundHex = Join({"01 00 00 00 01 00", "01 00 00 00 02 00", "01 00 00 00 07 00",
                                       PropHex({{601, 50}, {602, 3}}), "01 00 00 00 04 00", PropHex({{603, 25}})});

// Each fixture gives a name, a builder, the expected bytes and the expected size. The bytes are
// written out by hand, independently of the encoder under test.
TEST(GarageRecords, EncodeByteForByteWithTheirSize) {
    RecordBytes::ExpectFixtures({
        {"empty car model: three counts", [] { return game_car_info::New(); }, Le(0, 4) + " " + Le(0, 4) + " " + Le(0, 4), 12},
        {"car model with statistics and caps", [] { return FilledCar(); }, FilledCarHex(), 198},
        {"empty crew member: two counts", [] { return game_crew_info::New(); }, Le(0, 4) + " " + Le(0, 4), 8},
        {"crew table of one member", [] { return FilledCrewTable(); },
         Join({"01 00 00 00", Le(13401, 2), PropHex({{1, 2}, {3, 4}}), "02 00 00 00", "01 00", PropHex(Numbered(700, 4)),
               "02 00", PropHex(Numbered(700, 4))}),
         86},
        {"compound constants, outer key to grade to entry", [] { return CompoundTable(); }, kCompoundHex, 50},
        {"empty evolution constant", [] { return game_evolution_const_info::New(); }, Le(0, 4) + " " + Le(0, 4), 8},
        {"evolution probabilities, grade to inner key",
         [] {
             // Two nested tables of one entry each: 6 bytes for the outer count and key, 6 for the
             // inner ones, and 10 for the record of one property, 22 in all.
             auto inner = game_evolution_spec_prob_table_info::New();
             inner->SetSpecTable(3, Filled<game_evolution_prob_table_info>({{5, 6}}));
             auto grades = game_evolution_grade_spec_prob_table_info::New();
             grades->SetGradeTable(2, inner);
             return grades;
         },
         Join({"01 00 00 00 02 00 01 00 00 00 03 00", PropHex({{5, 6}})}), 22},
        {"car-make request for card 1011",
         [] {
             auto request = gc_ls_player_car_make_req::New();
             Fill(*request->GetRequestInfo(), {{652, 1011}, {5, 1}});
             Fill(*request->GetMoneyInfo(), kMoney);
             return request;
         },
         Join({PropHex({{652, 1011}, {5, 1}}), PropHex(kMoney)}), 56},
        {"tuning request with a raw card table between header and money",
         [] {
             // Header and money are left empty on purpose. Each still writes a zero count of four
             // bytes, which fixes the card table's place between them: 4 + 16 + 4.
             auto request = gc_ls_player_car_tune_req::New();
             request->GetRawCardTableInfo()->SetCardTable(2035, Filled<player_card_info>({{651, 3}}));
             return request;
         },
         Join({Le(0, 4), "01 00 00 00", Le(2035, 2), PropHex({{651, 3}}), Le(0, 4)}), 24},
        {"two cars of five keys",
         [] {
             // The higher key is inserted first and stays first in the bytes: the table is not
             // sorted by key.
             auto cars = player_car_table_info::New();
             cars->SetCarTable(3021, Filled<player_car_info>(kCarKeys));
             cars->SetCarTable(1011, Filled<player_car_info>(kCarKeys));
             return cars;
         },
         Join({"02 00 00 00", Le(3021, 2), PropHex(kCarKeys), Le(1011, 2), PropHex(kCarKeys)}), 76},
        {"full crew set", [] { return Filled<player_crew_set_info>({{688, 11101}, {689, 12101}, {690, 13101}, {691, 14101}}); },
         PropHex({{688, 11101}, {689, 12101}, {690, 13101}, {691, 14101}}), 28},
        {"brand collection of 2, 0 and 1 cars",
         [] {
             // Brand 2 has no cars but still takes its key and a zero count, so the sizes are 4 +
             // 18 + 6 + 12 = 40. Car 1002 is likewise written although its value is 0.
             auto brands = player_car_brand_collection_info::New();
             auto first = player_car_collection_info::New();
             first->SetCarTable(1001, 1);
             first->SetCarTable(1002, 0);
             auto third = player_car_collection_info::New();
             third->SetCarTable(1011, 2);
             brands->SetCarBrandTable(1, first);
             brands->SetCarBrandTable(2, player_car_collection_info::New());
             brands->SetCarBrandTable(3, third);
             return brands;
         },
         Join({"03 00 00 00", "01 00", PropHex({{1001, 1}, {1002, 0}}), "02 00", Le(0, 4), "03 00", PropHex({{1011, 2}})}), 40},
        {"title-car answer: result and header", [] { return gc_ls_player_title_car_set_ans::New(); },
         Le(0, 2) + " " + Le(0, 4), 6},
        {"crew-sell answer in field order",
         [] {
             // Result, header, money, an unfilled table and the crew set take 2 + 4 + 10 + 4 + 10
             // = 30 bytes. The parts set here leave the header and the fourth part to show as zero
             // counts.
             auto answer = gc_ls_player_crew_sell_ans::New();
             answer->SetResult(1);
             answer->GetMoneyInfo()->SetPropTable(315, 40);
             answer->GetCrewSetInfo()->SetPropTable(688, 0);
             return answer;
         },
         Join({"01 00", Le(0, 4), PropHex({{315, 40}}), Le(0, 4), PropHex({{688, 0}})}), 30},
    });
}

// A nested table cut short fails the read of everything around it, however deep it lies.
TEST(GarageRecords, BodyCutShortReadsFalseAtEveryDepth) {
    struct Case {
        size_t bytes;
        const char* where;
    };
    // Byte 44 falls after the ratio record's count but before its property, byte 20 halfway
    // through the four-byte count at offset 18, and byte 5 between the two bytes of the first key.
    const Case cases[] = {
        {44, "inside the card ratio record"},
        {20, "inside the const info's property count"},
        {5, "inside the outer table's key"},
        {49, "one byte short"},
    };
    for (const Case& c : cases) {
        // A fresh table for each cut, since reading merges into what a record already holds.
        game_compound_const_spec_grade_table_info table;
        EXPECT_FALSE(RecordBytes::Decode(table, Cut(kCompoundHex, c.bytes))) << c.where;
    }

    // Two outer entries announced, the body ending inside the first grade table.
    game_compound_const_spec_grade_table_info outer;
    EXPECT_FALSE(RecordBytes::Decode(outer, "02 00 00 00 01 00 01 00 00 00 02 00 02 00 00 00"));
    std::shared_ptr<game_compound_const_grade_table_info> first;
    // The outer table stores an entry after its record has been read whole, so a failed read
    // leaves no half-filled grade table to be found.
    EXPECT_FALSE(outer.GetCompoundSpecGradeTable(1, first)) << "a record cut short is not stored under its key";

    game_car_table_info cars;
    auto held = game_car_info::New();
    cars.SetCarTable(1001, held);
    // 197 of the car's 198 bytes, so the failure comes in the last value of the last cap.
    EXPECT_FALSE(RecordBytes::Decode(cars, Join({"01 00 00 00", Le(1011, 2), Cut(FilledCarHex(), 197)})));
    EXPECT_EQ(cars.GetCarTable().Count(), 1u) << "the held car stays, the cut one is not added";
}

// Reading merges into what the records hold, and the table keeps the order of the wire.
TEST(GarageRecords, ReadingMergesAndKeepsTheWireOrder) {
    // Key 724 is set before the read, while the bytes bring 325 first. Afterwards 724 has the new
    // value in its old first place and 325 follows it.
    player_car_info car;
    car.SetPropTable(724, 10);
    ASSERT_TRUE(RecordBytes::Decode(car, PropHex({{325, 40}, {724, 64}})));
    EXPECT_EQ(car.GetPropTable(724), 64);
    EXPECT_EQ(car.GetPropTable().begin()->first, 724) << "a replaced key keeps its place";
    EXPECT_EQ(car.GetPropTable(325), 40);

    game_car_level_limit_table_info caps;
    // The keys in hex, 32, 1E and 28, are 50, 30 and 40, each with an empty record. They are out
    // of numeric order so that sorting would be noticed.
    ASSERT_TRUE(RecordBytes::Decode(caps, Join({"03 00 00 00", "32 00", Le(0, 4), "1E 00", Le(0, 4), "28 00", Le(0, 4)})));
    std::vector<int16_t> order;
    for (const auto& entry : caps.GetLevelLimitTable())
        order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<int16_t>{50, 30, 40}));
}

// Clone copies a record's own properties but shares its nested tables. Adding a level through the
// clone therefore also changes the source; code that needs a separate table has to give the clone
// a new one.
TEST(GarageRecords, CloneSharesNestedTables) {
    const auto car = FilledCar();
    // Clone returns a base pointer, so the cast is needed to reach the car's own tables.
    const auto clone = std::static_pointer_cast<game_car_info>(car->Clone());
    clone->GetLevelStatTableInfo()->SetLevelStatTable(3, game_car_level_stat_info::New());
    // Two levels from FilledCar and the third added through the clone.
    EXPECT_EQ(car->GetLevelStatTableInfo()->GetLevelStatTable().Count(), 3u);
    clone->SetPropTable(1, 1);
    EXPECT_EQ(car->GetPropTable().Count(), 3u) << "the clone's own property table is its own";
}

// The ids are pinned as literals because they identify types on the wire: renaming a class or
// changing the hash must fail here.
TEST(GarageRecords, TypeRecordIsTheHashOfTheFullName) {
    const Tovrel::Wave::TypeInfo& type = game_card_info::StaticTypeInfo();
    // The class name alone has 14 characters, so the 29 include its qualifier.
    EXPECT_EQ(type.get_Name().size(), 29u);
    EXPECT_EQ(type.get_Id(), 0x0522B7DFu);
    EXPECT_EQ(type.get_Protocol_version(), 1);
    EXPECT_EQ(gc_ls_player_car_make_req::kMessageId, 0x03E6E941u);
}

} // namespace garage_record_tests
} // namespace brask::protocol
