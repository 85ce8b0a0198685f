// Platform/ManagedRuntime/ManagedDecimal.h
#pragma once
// The runtime's decimal: a 96-bit unsigned coefficient, a sign and a power-of-ten scale from 0 to
// 28, laid out as the runtime stores it (flags, high, low, middle words). Sums, differences and
// products are exact while they fit and otherwise rounded to 96 bits with halves to even, as are
// quotients beyond 28 decimals. A single converts by its 7 significant digits and a double by its
// 15, so the binary noise of 0.1f never reaches a decimal.
#include <cstdint>
#include <optional>
#include <string>

namespace Orvex {

struct ManagedObject;

class ManagedDecimal {
public:
    static constexpr int kMaxScale = 28;

    enum class MidpointRounding { ToEven, AwayFromZero };

    constexpr ManagedDecimal() = default;
    constexpr ManagedDecimal(int32_t value) : ManagedDecimal(static_cast<int64_t>(value)) {}
    constexpr ManagedDecimal(int64_t value)
        : m_Flags(value < 0 ? kSignMask : 0u),
          m_Low(static_cast<uint32_t>(Magnitude(value))),
          m_Mid(static_cast<uint32_t>(Magnitude(value) >> 32)) {}

    // Nothing when the parts name no decimal (a scale above 28).
    static std::optional<ManagedDecimal> FromParts(uint32_t low, uint32_t mid, uint32_t high, bool negative,
                                                   int scale);
    // Nothing for a value beyond the decimal's range, an infinity or NaN; a magnitude below
    // 10^-28 after the digits are cut gives zero.
    static std::optional<ManagedDecimal> FromSingle(float value);
    static std::optional<ManagedDecimal> FromDouble(double value);

    // Nothing on overflow; a quotient also on a zero divisor.
    static std::optional<ManagedDecimal> Add(const ManagedDecimal& a, const ManagedDecimal& b);
    static std::optional<ManagedDecimal> Subtract(const ManagedDecimal& a, const ManagedDecimal& b);
    static std::optional<ManagedDecimal> Multiply(const ManagedDecimal& a, const ManagedDecimal& b);
    static std::optional<ManagedDecimal> Divide(const ManagedDecimal& a, const ManagedDecimal& b);
    // -1, 0 or 1; 1.0 and 1.00 compare equal.
    static int Compare(const ManagedDecimal& a, const ManagedDecimal& b);

    // Cut toward zero to a whole number.
    ManagedDecimal Truncate() const;
    // Rounded to `decimals` places (0 to 28); a value with no more places stays as it is.
    ManagedDecimal Round(int decimals, MidpointRounding mode = MidpointRounding::ToEven) const;
    // The whole part; nothing when it does not fit.
    std::optional<int32_t> ToInt32() const;
    std::optional<int64_t> ToInt64() const;
    double ToDouble() const;
    float ToSingle() const { return static_cast<float>(ToDouble()); }

    bool IsNegative() const { return (m_Flags & kSignMask) != 0; }
    bool IsZero() const { return m_Low == 0 && m_Mid == 0 && m_High == 0; }
    int Scale() const { return static_cast<int>((m_Flags >> kScaleShift) & 0xFF); }
    uint32_t Low() const { return m_Low; }
    uint32_t Mid() const { return m_Mid; }
    uint32_t High() const { return m_High; }
    // The coefficient's digits, "0" for zero.
    std::string CoefficientDigits() const;
    // The runtime's text of the value: every digit of the scale, '.' for the point ("1.50").
    std::string ToString() const;

    // The arithmetic of scripts: overflow raises System.OverflowException and a zero divisor
    // System.DivideByZeroException, as the runtime's operators do.
    friend ManagedDecimal operator+(const ManagedDecimal& a, const ManagedDecimal& b);
    friend ManagedDecimal operator-(const ManagedDecimal& a, const ManagedDecimal& b);
    friend ManagedDecimal operator*(const ManagedDecimal& a, const ManagedDecimal& b);
    friend ManagedDecimal operator/(const ManagedDecimal& a, const ManagedDecimal& b);
    friend ManagedDecimal operator-(const ManagedDecimal& a);
    friend bool operator==(const ManagedDecimal& a, const ManagedDecimal& b) { return Compare(a, b) == 0; }
    friend bool operator<(const ManagedDecimal& a, const ManagedDecimal& b) { return Compare(a, b) < 0; }
    friend bool operator>(const ManagedDecimal& a, const ManagedDecimal& b) { return Compare(a, b) > 0; }
    friend bool operator<=(const ManagedDecimal& a, const ManagedDecimal& b) { return Compare(a, b) <= 0; }
    friend bool operator>=(const ManagedDecimal& a, const ManagedDecimal& b) { return Compare(a, b) >= 0; }

private:
    static constexpr uint32_t kSignMask = 0x80000000u;
    static constexpr int kScaleShift = 16;

    static constexpr uint64_t Magnitude(int64_t value) {
        return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    }
    static std::optional<ManagedDecimal> FromBinary(double value, int exponent, int digits);

    // The runtime's word order.
    uint32_t m_Flags = 0;
    uint32_t m_High = 0;
    uint32_t m_Low = 0;
    uint32_t m_Mid = 0;
};

static_assert(sizeof(ManagedDecimal) == 16, "the runtime's decimal is four words");

// A boxed System.Decimal, as the composite formatter takes it.
ManagedObject* BoxDecimal(const ManagedDecimal& value);

} // namespace Orvex
