// Assets/crew/CrewAttribValue.h
#pragma once
// A crew attribute's value as the change screen shows it: the level-stat property of a job's row
// turned into tenths by that row's rule (exact decimal rounding, half to even or half away from
// zero, or single-precision arithmetic where the rule computes in it), and tenths written in their
// shortest form ("12.5", "12", "0.1").
#include <cstdint>
#include <span>
#include <string>

namespace Game::CrewAttribValue {

// Rows are counted from 1; mph converts the driver's top speed into miles per hour first.
int64_t Tenths(int32_t job, int32_t row, int32_t value, bool mph);
std::string Format(int64_t tenths);
// "+" and the shortest form.
inline std::string Text(int64_t tenths) { return "+" + Format(tenths); }
// The level-stat keys of the job's rows, in row order (none for another job), and the localization
// key of a row's name.
std::span<const int16_t> Keys(int32_t job);
std::string RowKey(int32_t job, int32_t row);

} // namespace Game::CrewAttribValue
