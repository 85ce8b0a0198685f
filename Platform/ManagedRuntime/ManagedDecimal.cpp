// Platform/ManagedRuntime/ManagedDecimal.cpp
#include "Platform/ManagedRuntime/ManagedDecimal.h"

#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {
namespace {

using Unsigned128 = unsigned __int128;

// Does decimal arithmetic on 96-bit integer coefficients, with sign and scale handled apart. Sums
// and products are formed exactly in a Wide, then Reduce rounds them back to 96 bits and a legal
// scale, while division builds its quotient digit by digit before it goes through Reduce too. The
// static functions answer nothing on failure, and the binary operators turn that into managed
// exceptions. Conversions from float and double share FromBinary, which cuts the value to a fixed
// count of significant digits.
constexpr Unsigned128 kMax96 = (static_cast<Unsigned128>(1) << 96) - 1;

// An unsigned integer of up to 224 bits, little-endian 32-bit limbs: wide enough for a product of
// two coefficients and for a coefficient raised by 10^28 to meet another's scale.
struct Wide {
    static constexpr int kLimbs = 7;
    uint32_t limb[kLimbs] = {};

    static Wide Of(Unsigned128 value) {
        Wide wide;
        for (int i = 0; i < 4; ++i)
            wide.limb[i] = static_cast<uint32_t>(value >> (32 * i));
        return wide;
    }
    // A limb-by-limb test, so it covers the bits that Low128 leaves out.
    bool IsZero() const {
        return std::all_of(std::begin(limb), std::end(limb), [](uint32_t l) { return l == 0; });
    }
    bool Fits96() const { return limb[3] == 0 && limb[4] == 0 && limb[5] == 0 && limb[6] == 0; }
    // Drops limbs 4 to 6, so callers test Fits96 first or pass a value that began as a coefficient
    // and only shrank.
    Unsigned128 Low128() const {
        Unsigned128 value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 32) | limb[i];
        return value;
    }
    bool IsOdd() const { return (limb[0] & 1) != 0; }
    // A carry out of the top limb is lost. Raising a coefficient by at most 10^28 stays under 190
    // bits, so none arises there.
    void MultiplySmall(uint32_t factor) {
        uint64_t carry = 0;
        for (uint32_t& l : limb) {
            const uint64_t product = static_cast<uint64_t>(l) * factor + carry;
            l = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
    }
    // Answers the remainder.
    uint32_t DivideSmall(uint32_t divisor) {
        uint64_t remainder = 0;
        // Goes from the top limb down, as in long division by hand. The remainder stays below the
        // divisor, so each partial quotient fits in 32 bits.
        for (int i = kLimbs - 1; i >= 0; --i) {
            const uint64_t current = (remainder << 32) | limb[i];
            limb[i] = static_cast<uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<uint32_t>(remainder);
    }
    void Add(const Wide& other) {
        uint64_t carry = 0;
        for (int i = 0; i < kLimbs; ++i) {
            const uint64_t sum = static_cast<uint64_t>(limb[i]) + other.limb[i] + carry;
            limb[i] = static_cast<uint32_t>(sum);
            carry = sum >> 32;
        }
    }
    // Requires other <= this.
    void Subtract(const Wide& other) {
        int64_t borrow = 0;
        for (int i = 0; i < kLimbs; ++i) {
            const int64_t difference = static_cast<int64_t>(limb[i]) - other.limb[i] - borrow;
            borrow = difference < 0 ? 1 : 0;
            // A negative difference borrows 2^32 from the next limb: 0 - 1 stores 0xFFFFFFFF and
            // carries a borrow of 1.
            limb[i] = static_cast<uint32_t>(difference + (borrow << 32));
        }
    }
    static int Compare(const Wide& a, const Wide& b) {
        for (int i = kLimbs - 1; i >= 0; --i) {
            if (a.limb[i] != b.limb[i])
                return a.limb[i] < b.limb[i] ? -1 : 1;
        }
        return 0;
    }
    static Wide Product(Unsigned128 a, Unsigned128 b) {
        const Wide x = Of(a);
        const Wide y = Of(b);
        Wide result;
        // Three rows suffice because a coefficient fills three limbs, so `a` must be below 2^96.
        for (int i = 0; i < 3; ++i) {
            uint64_t carry = 0;
            for (int j = 0; j < 4 && i + j < kLimbs; ++j) {
                // Cannot overflow: the largest product plus two full 32-bit addends is exactly
                // 2^64 - 1.
                const uint64_t sum = static_cast<uint64_t>(x.limb[i]) * y.limb[j] + result.limb[i + j] + carry;
                result.limb[i + j] = static_cast<uint32_t>(sum);
                carry = sum >> 32;
            }
            if (i + 4 < kLimbs)
                result.limb[i + 4] = static_cast<uint32_t>(carry);
        }
        return result;
    }
};

Unsigned128 CoefficientOf(const ManagedDecimal& d) {
    return (static_cast<Unsigned128>(d.High()) << 64) | (static_cast<Unsigned128>(d.Mid()) << 32) | d.Low();
}

// The scale must be from 0 to 28, or FromParts gives nothing to dereference, and the coefficient
// must fit in 96 bits, since the casts cut off higher ones.
ManagedDecimal Make(Unsigned128 coefficient, bool negative, int scale) {
    return *ManagedDecimal::FromParts(static_cast<uint32_t>(coefficient), static_cast<uint32_t>(coefficient >> 32),
                                      static_cast<uint32_t>(coefficient >> 64), negative, scale);
}

// A wide result at `scale` brought into 96 bits and a scale of at most 28 by dropping its fewest
// digits, the last kept one rounded half to even over all dropped; a round-up that carries out of
// 96 bits drops one digit more from the exact value. Nothing when no scale fits.
std::optional<ManagedDecimal> Reduce(const Wide& value, bool negative, int scale) {
    int drop = 0;
    // Only estimates the digits to drop, on a copy. It cannot foresee a carry from rounding, which
    // the next loop handles.
    for (Wide probe = value; (!probe.Fits96() || scale - drop > ManagedDecimal::kMaxScale) && drop < scale; ++drop)
        probe.DivideSmall(10);
    for (; drop <= scale; ++drop) {
        // Each attempt restarts from the exact value, so a number is never rounded twice.
        Wide kept = value;
        uint32_t lastDigit = 0;
        bool sticky = false;
        for (int i = 0; i < drop; ++i) {
            // Records whether a digit below the last dropped one was nonzero. Dropping two digits
            // of 251 leaves 25 with last digit 5 and sticky set, so it rounds up to 3, while 250
            // is a true tie and stays at the even 2.
            sticky = sticky || lastDigit != 0;
            lastDigit = kept.DivideSmall(10);
        }
        if (lastDigit > 5 || (lastDigit == 5 && (sticky || kept.IsOdd())))
            kept.Add(Wide::Of(1));
        if (kept.Fits96())
            return Make(kept.Low128(), negative, scale - drop);
    }
    return std::nullopt;
}

// The coefficient raised by 10^steps.
Wide Raised(Unsigned128 coefficient, int steps) {
    Wide wide = Wide::Of(coefficient);
    for (int i = 0; i < steps; ++i)
        wide.MultiplySmall(10);
    return wide;
}

std::optional<ManagedDecimal> AddSigned(const ManagedDecimal& a, const ManagedDecimal& b, bool negateB) {
    // Both coefficients are raised to the larger scale, so the sum is exact before Reduce. For 1.5
    // - 0.25 they become 150 and 25, and the result is 125 at scale 2.
    const int scale = std::max(a.Scale(), b.Scale());
    Wide x = Raised(CoefficientOf(a), scale - a.Scale());
    Wide y = Raised(CoefficientOf(b), scale - b.Scale());
    const bool xNegative = a.IsNegative();
    const bool yNegative = b.IsNegative() != negateB;
    if (xNegative == yNegative) {
        x.Add(y);
        return Reduce(x, xNegative, scale);
    }
    // Subtract needs the larger magnitude on the left, and the result takes that operand's sign.
    // Equal magnitudes give a zero with the sign of `a`.
    if (Wide::Compare(x, y) >= 0) {
        x.Subtract(y);
        return Reduce(x, xNegative, scale);
    }
    y.Subtract(x);
    return Reduce(y, yNegative, scale);
}

// Holds up to 10^19, the last power of ten that fits in 64 bits.
uint64_t PowerOfTen(int power) {
    uint64_t value = 1;
    for (int i = 0; i < power; ++i)
        value *= 10;
    return value;
}

// The doubles nearest to 10^0 .. 10^28.
constexpr double kDoublePowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                         1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

// The raise has to leave this function, because the dereference after it needs a value.
ManagedDecimal OrRaise(const std::optional<ManagedDecimal>& value, ManagedCoreClass exception, const char* message) {
    if (!value)
        RaiseManagedException(ManagedException::NewCore(exception, message));
    return *value;
}

constexpr const char* kOverflowMessage = "Value was either too large or too small for a Decimal.";

} // namespace

std::optional<ManagedDecimal> ManagedDecimal::FromParts(uint32_t low, uint32_t mid, uint32_t high, bool negative,
                                                        int scale) {
    if (scale < 0 || scale > kMaxScale)
        return std::nullopt;
    ManagedDecimal d;
    // The sign is bit 31 and the scale starts at bit 16, so a negative value with two decimals has
    // flags 0x80020000.
    d.m_Flags = (negative ? kSignMask : 0u) | (static_cast<uint32_t>(scale) << kScaleShift);
    d.m_Low = low;
    d.m_Mid = mid;
    d.m_High = high;
    return d;
}

// The digits of a binary number as the runtime cuts them: scaled by a power of ten into an integer
// of `digits` digits in double precision, that integer rounded half to even, trailing zeros of the
// scale dropped.
std::optional<ManagedDecimal> ManagedDecimal::FromBinary(double value, int exponent, int digits) {
    // 10^28 is just above 2^93: a smaller binary exponent always rounds to zero.
    if (exponent < -94)
        return ManagedDecimal();
    // The exponent is the one for which the magnitude lies below 2^exponent, so 97 means at least
    // 2^96. Infinities and NaN also end here, with 129 from a single and 1025 from a double.
    if (exponent > 96)
        return std::nullopt;
    const bool negative = value < 0;
    double magnitude = std::fabs(value);
    const double limit = kDoublePowersOfTen[digits];
    // The highest power of ten the value can have, from the exponent times log10(2) in 16-bit
    // fixed point.
    int power = digits - 1 - ((exponent * 19728) >> 16);
    if (power >= 0) {
        power = std::min(power, kMaxScale);
        magnitude *= kDoublePowersOfTen[power];
    } else if (power != -1 || magnitude >= limit) {
        magnitude /= kDoublePowersOfTen[-power];
    } else {
        // The estimate went one too far: 9000000 as a single has exponent 24, which gives power
        // -1, yet it already fits in seven digits.
        power = 0;
    }
    // The estimate can also fall one digit short. 8 as a single gets power 5 and becomes 800000,
    // so one more factor of ten fills the seven digits.
    if (magnitude < limit / 10 && power < kMaxScale) {
        magnitude *= 10;
        ++power;
    }
    uint64_t coefficient = static_cast<uint64_t>(magnitude);
    const double fraction = magnitude - static_cast<double>(coefficient);
    if (fraction > 0.5 || (fraction == 0.5 && (coefficient & 1) != 0))
        ++coefficient;
    if (coefficient == 0)
        return ManagedDecimal();
    // 9999999.7 rounds to eight digits; the eighth is a zero of the scale.
    if (coefficient == PowerOfTen(digits) && power > 0) {
        coefficient /= 10;
        --power;
    }
    // A decimal has no negative scale, so the divided-out powers of ten go back into the
    // coefficient: 1e10f is cut to 1000000 and raised by 10^4.
    if (power < 0) {
        const Wide raised = Raised(coefficient, -power);
        if (!raised.Fits96())
            return std::nullopt;
        return Make(raised.Low128(), negative, 0);
    }
    // Stops at power 0 so that zeros of the whole part survive: 0.1f goes from 1000000 at scale 7
    // to 1 at scale 1, but 100f from 1000000 at scale 4 only to 100.
    for (int removable = std::min(power, digits - 1); removable > 0 && coefficient % 10 == 0; --removable) {
        coefficient /= 10;
        --power;
    }
    return Make(coefficient, negative, power);
}

std::optional<ManagedDecimal> ManagedDecimal::FromSingle(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The offset is one less than the format's bias of 127, so that the magnitude is below
    // 2^exponent: 1.0f has field 127 and gives 1. A zero gives -126, which FromBinary answers as
    // zero.
    const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 126;
    return FromBinary(static_cast<double>(value), exponent, 7);
}

std::optional<ManagedDecimal> ManagedDecimal::FromDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // As for a single, one less than the bias of 1023.
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
    return FromBinary(value, exponent, 15);
}

std::optional<ManagedDecimal> ManagedDecimal::Add(const ManagedDecimal& a, const ManagedDecimal& b) {
    return AddSigned(a, b, false);
}

std::optional<ManagedDecimal> ManagedDecimal::Subtract(const ManagedDecimal& a, const ManagedDecimal& b) {
    return AddSigned(a, b, true);
}

std::optional<ManagedDecimal> ManagedDecimal::Multiply(const ManagedDecimal& a, const ManagedDecimal& b) {
    // The scales add up to as much as 56, and Reduce drops digits until 28 or fewer remain. 1.5 *
    // 1.5 is 225 at scale 2.
    return Reduce(Wide::Product(CoefficientOf(a), CoefficientOf(b)), a.IsNegative() != b.IsNegative(),
                  a.Scale() + b.Scale());
}

// Long division, a decimal digit at a time, until it is exact, has 28 decimals or the next digit
// would not fit; the last digit is then rounded half to even on the remainder.
std::optional<ManagedDecimal> ManagedDecimal::Divide(const ManagedDecimal& a, const ManagedDecimal& b) {
    const Unsigned128 divisor = CoefficientOf(b);
    if (divisor == 0)
        return std::nullopt;
    const bool negative = a.IsNegative() != b.IsNegative();
    const Unsigned128 dividend = CoefficientOf(a);
    Unsigned128 quotient = dividend / divisor;
    Unsigned128 remainder = dividend % divisor;
    // Negative when the divisor has more decimals: 1 / 0.01 starts as quotient 1 at scale -2, and
    // two steps make it 100 at scale 0.
    int scale = a.Scale() - b.Scale();
    // Each step keeps the remainder below the divisor, so ten times it stays within 100 bits.
    const auto step = [&] {
        remainder *= 10;
        quotient = quotient * 10 + remainder / divisor;
        remainder %= divisor;
        ++scale;
    };
    while (scale < 0) {
        // The digit added by the step may still push the quotient past 96 bits. The next turn or
        // the final Reduce then answers nothing.
        if (quotient > kMax96 / 10)
            return std::nullopt;
        step();
    }
    // The bound leaves room for a next digit of 9, so this loop never takes the quotient past 96
    // bits.
    while (remainder != 0 && scale < kMaxScale && quotient <= (kMax96 - 9) / 10)
        step();
    if (remainder != 0) {
        // Compares the remainder with half the divisor without a fraction. 2 / 3 stops after 28
        // sixes with remainder 2, and 4 > 3 turns the last digit into 7.
        const Unsigned128 twice = remainder * 2;
        if (twice > divisor || (twice == divisor && (quotient & 1) != 0))
            ++quotient;
    }
    // Needed even for a quotient that fitted, since the round-up may have carried it to 2^96.
    return Reduce(Wide::Of(quotient), negative, scale);
}

int ManagedDecimal::Compare(const ManagedDecimal& a, const ManagedDecimal& b) {
    // Comes before the sign test because a zero can carry a sign bit, and both zeros must compare
    // equal.
    if (a.IsZero() && b.IsZero())
        return 0;
    if (a.IsNegative() != b.IsNegative())
        return a.IsNegative() ? -1 : 1;
    const int scale = std::max(a.Scale(), b.Scale());
    const int magnitudeOrder =
        Wide::Compare(Raised(CoefficientOf(a), scale - a.Scale()), Raised(CoefficientOf(b), scale - b.Scale()));
    // Between two negative values the larger magnitude is the smaller number.
    return a.IsNegative() ? -magnitudeOrder : magnitudeOrder;
}

ManagedDecimal ManagedDecimal::Truncate() const {
    Wide value = Wide::Of(CoefficientOf(*this));
    for (int i = 0; i < Scale(); ++i)
        value.DivideSmall(10);
    // The sign is kept even if nothing is left, so -0.5 becomes a zero with its sign bit set.
    return Make(value.Low128(), IsNegative(), 0);
}

ManagedDecimal ManagedDecimal::Round(int decimals, MidpointRounding mode) const {
    decimals = std::clamp(decimals, 0, kMaxScale);
    if (Scale() <= decimals)
        return *this;
    Wide value = Wide::Of(CoefficientOf(*this));
    uint32_t lastDigit = 0;
    bool sticky = false;
    for (int i = decimals; i < Scale(); ++i) {
        sticky = sticky || lastDigit != 0;
        lastDigit = value.DivideSmall(10);
    }
    // The mode matters only for an exact tie: 2.345 to two places gives 2.34 with ToEven and 2.35
    // with AwayFromZero.
    const bool up = lastDigit > 5 || (lastDigit == 5 && (sticky || mode == MidpointRounding::AwayFromZero ||
                                                         value.IsOdd()));
    if (up)
        value.Add(Wide::Of(1));
    // Cannot outgrow 96 bits, because at least one digit was dropped before the possible
    // increment.
    return Make(value.Low128(), IsNegative(), decimals);
}

std::optional<int64_t> ManagedDecimal::ToInt64() const {
    const Unsigned128 whole = CoefficientOf(Truncate());
    // The negative side reaches one further, to INT64_MIN.
    const Unsigned128 limit = static_cast<Unsigned128>(INT64_MAX) + (IsNegative() ? 1 : 0);
    if (whole > limit)
        return std::nullopt;
    // Negating as unsigned lets a magnitude of 2^63 become INT64_MIN without signed overflow.
    return IsNegative() ? static_cast<int64_t>(0 - static_cast<uint64_t>(whole)) : static_cast<int64_t>(whole);
}

std::optional<int32_t> ManagedDecimal::ToInt32() const {
    const std::optional<int64_t> whole = ToInt64();
    if (!whole || *whole < INT32_MIN || *whole > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(*whole);
}

double ManagedDecimal::ToDouble() const {
    const double coefficient = static_cast<double>(CoefficientOf(*this));
    const double value = coefficient / kDoublePowersOfTen[Scale()];
    return IsNegative() ? -value : value;
}

std::string ManagedDecimal::CoefficientDigits() const {
    Unsigned128 coefficient = CoefficientOf(*this);
    std::string digits;
    // The body runs once even for zero, giving "0". Digits come out lowest first, hence the
    // reversal.
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(coefficient % 10)));
        coefficient /= 10;
    } while (coefficient != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string ManagedDecimal::ToString() const {
    std::string digits = CoefficientDigits();
    const size_t scale = static_cast<size_t>(Scale());
    // Guarantees a digit before the point: "5" at scale 2 becomes "005" and then "0.05".
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    if (scale > 0)
        digits.insert(digits.size() - scale, ".");
    return IsNegative() && !IsZero() ? "-" + digits : digits;
}

ManagedObject* BoxDecimal(const ManagedDecimal& value) {
    ManagedObject* box = ManagedHeap::NewObject(GetCoreClass(kCoreDecimal));
    // Copies the object whole, which works because its fields follow the runtime's word order.
    // Without a box the null is passed on.
    if (box != nullptr)
        std::memcpy(ManagedObjectGetData(box), &value, sizeof value);
    return box;
}

ManagedDecimal operator+(const ManagedDecimal& a, const ManagedDecimal& b) {
    return OrRaise(ManagedDecimal::Add(a, b), kCoreOverflowException, kOverflowMessage);
}

ManagedDecimal operator-(const ManagedDecimal& a, const ManagedDecimal& b) {
    return OrRaise(ManagedDecimal::Subtract(a, b), kCoreOverflowException, kOverflowMessage);
}

ManagedDecimal operator*(const ManagedDecimal& a, const ManagedDecimal& b) {
    return OrRaise(ManagedDecimal::Multiply(a, b), kCoreOverflowException, kOverflowMessage);
}

ManagedDecimal operator/(const ManagedDecimal& a, const ManagedDecimal& b) {
    // Divide answers nothing both for a zero divisor and for overflow, so zero is tested first to
    // raise its own exception.
    if (b.IsZero())
        RaiseManagedException(ManagedException::NewCore(kCoreDivideByZeroException, "Attempted to divide by zero."));
    return OrRaise(ManagedDecimal::Divide(a, b), kCoreOverflowException, kOverflowMessage);
}

ManagedDecimal operator-(const ManagedDecimal& a) {
    // Flips the sign of zero as well; Compare and ToString both disregard that sign.
    return Make(CoefficientOf(a), !a.IsNegative(), a.Scale());
}

} // namespace Orvex
