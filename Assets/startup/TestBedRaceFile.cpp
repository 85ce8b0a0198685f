// Assets/startup/TestBedRaceFile.cpp
#include "Assets/startup/TestBedRaceFile.h"

#include "Assets/data/RaceCarData.h"
#include "Assets/startup/NumberText.h"

namespace Game {
namespace {

// Pieces between separators, an empty one after a final separator included.
std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    // The pieces are views into the caller's text, which must outlive them. "7\t\t9" split at tabs
    // gives "7", "" and "9", and an empty text gives one empty piece, so the result always holds
    // at least one.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The fields of one line, each read in turn; the first that fails spoils the line.
class FieldReader {
public:
    explicit FieldReader(std::vector<std::string_view> fields) : m_Fields(std::move(fields)) {}

    size_t Count() const { return m_Fields.size(); }
    bool Good() const { return m_Good; }
    // The index is not checked against the field count, so the caller compares Count() first. This
    // holds for Int and Bool too.
    float Float(size_t index) { return Read(NumberText::ParseFloat(m_Fields[index]), 0.0f); }
    int32_t Int(size_t index) { return Read(NumberText::ParseInt32(m_Fields[index]), 0); }
    bool Bool(size_t index) { return Read(NumberText::ParseBool(m_Fields[index]), false); }

private:
    template <typename T>
    T Read(std::optional<T> value, T fallback) {
        // Once false, this stays false whatever is read later. A caller can therefore read a whole
        // line on fallback values and ask Good() once at the end.
        m_Good = m_Good && value.has_value();
        return value.value_or(fallback);
    }

    std::vector<std::string_view> m_Fields;
    bool m_Good = true;
};

std::shared_ptr<RaceCarData> ParseCar(std::string_view line) {
    FieldReader field(SplitFields(line, '\t'));
    // The count must match exactly: a tab after the last field makes 37 pieces and refuses the
    // car, while race and tuning lines may run longer.
    if (field.Count() != TestBedRaceFile::kCarFields)
        return nullptr;
    // Checked before the car is made, as an unreadable type falls back to 0 and would otherwise go
    // to the constructor as a real one.
    const int32_t carType = field.Int(0);
    if (!field.Good())
        return nullptr;
    auto car = std::make_shared<RaceCarData>(carType, nullptr, nullptr, 0, 0, "", 1, 1, 100);
    RaceCarData& c = *car;
    c.speedP1 = field.Float(1), c.speedP2 = field.Float(2), c.speedP3 = field.Float(3);
    c.accelP1 = field.Float(4), c.accelP2 = field.Float(5), c.accelP3 = field.Float(6);
    c.gripP1 = field.Float(7), c.gripP2 = field.Float(8), c.gripP3 = field.Float(9);
    c.nitroCharge = field.Float(10), c.nitroPower = field.Float(11);
    c.nitroVol = field.Float(12), c.nitroSpeed = field.Float(13);
    c.balance = field.Float(14), c.steer = field.Float(15);
    c.drag = field.Float(16), c.angularDrag = field.Float(17), c.mass = field.Float(18);
    // The line holds two of the three components; the middle one stays 0.
    c.centerOfMass = {field.Float(19), 0.0f, field.Float(20)};
    c.bounciness = field.Float(21), c.staticFriction = field.Float(22);
    c.staticFriction2 = field.Float(23), c.dynamicFriction2 = field.Float(24);
    c.frictionCombine = static_cast<OrvexEngine::PhysicMaterialCombine>(field.Int(25));
    c.bounceCombine = static_cast<OrvexEngine::PhysicMaterialCombine>(field.Int(26));
    c.penaltyGrip = field.Float(27), c.penaltyDynamicFriction = field.Float(28);
    c.brakePower = field.Float(29);
    c.penaltyRainOffGrip = field.Float(30), c.penaltyRainOffDynamicFriction = field.Float(31);
    c.penaltyRainOnGrip = field.Float(32);
    c.edgeRoadGrip = field.Float(33), c.edgeRoadDynamicFriction2 = field.Float(34);
    c.penaltyOffroadSpeed3 = field.Float(35);
    // Set here and not read from the line, whose last field, index 35, is already used above.
    c.dirctionFriction = {1.0f, 0.0f, 0.0f};
    // An unreadable number shows only here: the car has been filled with fallbacks by then and is
    // dropped.
    return field.Good() ? car : nullptr;
}

bool ParseRaceLine(std::string_view line, TestBedRaceFile& race) {
    FieldReader field(SplitFields(line, '\t'));
    if (field.Count() < TestBedRaceFile::kRaceFields)
        return false;
    race.trackNo = field.Int(0);
    race.isReverseTrack = field.Bool(1);
    race.numOfLap = field.Int(2);
    // The file's place 1 becomes 0. An unreadable field gives -1 for the moment, but the line is
    // then refused as a whole.
    race.startPosition = field.Int(3) - 1;
    race.solverIterationCountMax = field.Int(4);
    race.solverIterationCountMin = field.Int(5);
    // Field 6 is passed over without a read, so text there cannot spoil the line.
    race.isRain = field.Bool(7);
    race.wrongWay = field.Int(8);
    race.hurdle = field.Int(9);
    return field.Good();
}

bool ParseTuningLine(std::string_view line, TestBedRaceFile& race) {
    FieldReader field(SplitFields(line, '\t'));
    if (field.Count() < TestBedRaceFile::kTuningFields)
        return false;
    for (size_t index = 0; index < TestBedRaceFile::kTuningFields; ++index)
        race.tuning[index] = field.Float(index);
    return field.Good();
}

} // namespace

std::optional<TestBedRaceFile> TestBedRaceFile::Parse(std::string_view text) {
    const std::vector<std::string_view> lines = SplitFields(text, '\n');
    // Starts past the header, so dashes in it do not end the car list.
    size_t divider = 1;
    while (divider < lines.size() && lines[divider].find("---") == std::string_view::npos)
        ++divider;
    const size_t raceLine = divider + 2;
    const size_t tuningLine = divider + 4;
    // Testing the later of the two lines covers both. It also covers a text without a divider,
    // where divider equals lines.size().
    if (tuningLine >= lines.size())
        return std::nullopt;
    TestBedRaceFile race;
    // A divider right after the header leaves this loop nothing to do, and the race comes back
    // with no cars.
    for (size_t line = 1; line < divider; ++line) {
        std::shared_ptr<RaceCarData> car = ParseCar(lines[line]);
        if (car == nullptr)
            return std::nullopt;
        race.cars.push_back(std::move(car));
    }
    // A failure can leave race half filled, but it is local and is never handed out in that state.
    if (!ParseRaceLine(lines[raceLine], race) || !ParseTuningLine(lines[tuningLine], race))
        return std::nullopt;
    return race;
}

} // namespace Game
