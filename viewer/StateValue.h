#pragma once
// The window's dynamically typed state value: empty, a 2-byte integer, a 4-byte integer or a
// 4-byte float. Every state field of the window is one of these, and so is Delay's counter,
// so the operations sit inline here: the busy wait runs them a million times a frame.
//
// Rules, as a variant of this kind has always behaved:
// - A copy keeps the kind; empty stays empty.
// - Empty reads as 0 everywhere, and as a 2-byte integer in arithmetic.
// - +, -, * take the wider kind of the two operands. An integer result that does not fit
//   widens: 2-byte to 4-byte, 4-byte to the float. A float result is rounded once to float.
// - % rounds float operands to whole numbers (half to even), then takes the integer
//   remainder, with the sign of the dividend; its kind is the wider integer kind.
// - Comparisons are numeric across kinds (every kind is exact in a double).
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <variant>

namespace tazel {

class StateValue {
 public:
  using Storage = std::variant<std::monostate, std::int16_t, std::int32_t, float>;
  enum class Kind { Empty, Int16, Int32, Float };  // in Storage's order

  constexpr StateValue() = default;
  constexpr StateValue(std::int16_t v) : value_(v) {}
  constexpr StateValue(std::int32_t v) : value_(v) {}
  constexpr StateValue(float v) : value_(v) {}
  // No silent choice of kind for an int, a double or a bool: say which one is meant.
  template <class T>
  StateValue(T) = delete;

  constexpr Kind kind() const { return static_cast<Kind>(value_.index()); }
  constexpr bool IsEmpty() const { return kind() == Kind::Empty; }
  constexpr const Storage& storage() const { return value_; }

  // The value as a number; empty is 0. Exact for every kind.
  constexpr double ToDouble() const {
    switch (kind()) {
      case Kind::Empty: return 0.0;
      case Kind::Int16: return std::get<std::int16_t>(value_);
      case Kind::Int32: return std::get<std::int32_t>(value_);
      case Kind::Float: return std::get<float>(value_);
    }
    return 0.0;
  }

  // Conversion to a 4-byte integer: floats round half to even; nullopt when the value does
  // not fit.
  std::optional<std::int32_t> ToInt32() const {
    if (kind() != Kind::Float) return static_cast<std::int32_t>(ToDouble());
    const double rounded = std::nearbyint(static_cast<double>(std::get<float>(value_)));
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
  }

  friend constexpr StateValue operator+(const StateValue& a, const StateValue& b) {
    return Combine(a, b, [](auto x, auto y) { return x + y; });
  }
  friend constexpr StateValue operator-(const StateValue& a, const StateValue& b) {
    return Combine(a, b, [](auto x, auto y) { return x - y; });
  }
  friend constexpr StateValue operator*(const StateValue& a, const StateValue& b) {
    return Combine(a, b, [](auto x, auto y) { return x * y; });
  }
  // In place: the busy count's add, without a temporary value.
  constexpr StateValue& operator+=(const StateValue& b) {
    Store(Compute(*this, b, [](auto x, auto y) { return x + y; }));
    return *this;
  }
  friend constexpr StateValue operator-(const StateValue& a) { return StateValue(std::int16_t{0}) - a; }

  // Throws std::domain_error for a zero divisor and std::overflow_error for a float operand
  // beyond the 4-byte range.
  friend StateValue operator%(const StateValue& a, const StateValue& b) {
    const std::int64_t divisor = RoundForRemainder(b);
    if (divisor == 0) throw std::domain_error("remainder by zero");
    const std::int64_t result = RoundForRemainder(a) % divisor;
    if (a.kind() == Kind::Float || b.kind() == Kind::Float || a.kind() == Kind::Int32 ||
        b.kind() == Kind::Int32) {
      return static_cast<std::int32_t>(result);
    }
    return static_cast<std::int16_t>(result);
  }

  friend constexpr bool operator==(const StateValue& a, const StateValue& b) {
    return a.ToDouble() == b.ToDouble();
  }
  friend constexpr std::partial_ordering operator<=>(const StateValue& a, const StateValue& b) {
    return a.ToDouble() <=> b.ToDouble();
  }

 private:
  // The arithmetic kind of an operand: empty counts as a 2-byte integer.
  static constexpr Kind Rank(const StateValue& v) {
    return v.IsEmpty() ? Kind::Int16 : v.kind();
  }

  static constexpr std::int64_t AsInt64(const StateValue& v) {
    switch (v.kind()) {
      case Kind::Int16: return std::get<std::int16_t>(v.value_);
      case Kind::Int32: return std::get<std::int32_t>(v.value_);
      default: return 0;
    }
  }

  // The result of an arithmetic operation before it becomes a value: its kind and its
  // number (whole for the integer kinds).
  struct Result {
    Kind kind;
    std::int64_t whole;
    float real;
  };

  template <class Op>
  static constexpr Result Compute(const StateValue& a, const StateValue& b, Op op) {
    const Kind ka = Rank(a);
    const Kind kb = Rank(b);
    if (ka == Kind::Float || kb == Kind::Float) {
      return {Kind::Float, 0, static_cast<float>(op(a.ToDouble(), b.ToDouble()))};
    }
    // Both integers: compute wide, then keep the narrowest kind the operands allow that holds
    // the result.
    const std::int64_t wide = op(AsInt64(a), AsInt64(b));
    const bool both16 = ka == Kind::Int16 && kb == Kind::Int16;
    if (both16 && wide >= INT16_MIN && wide <= INT16_MAX) return {Kind::Int16, wide, 0};
    if (wide >= INT32_MIN && wide <= INT32_MAX) return {Kind::Int32, wide, 0};
    return {Kind::Float, 0, static_cast<float>(wide)};
  }

  template <class Op>
  static constexpr StateValue Combine(const StateValue& a, const StateValue& b, Op op) {
    StateValue v;
    v.Store(Compute(a, b, op));
    return v;
  }

  constexpr void Store(const Result& r) {
    switch (r.kind) {
      case Kind::Int16: value_ = static_cast<std::int16_t>(r.whole); break;
      case Kind::Int32: value_ = static_cast<std::int32_t>(r.whole); break;
      default: value_ = r.real; break;
    }
  }

  static std::int64_t RoundForRemainder(const StateValue& v) {
    if (v.kind() != Kind::Float) return AsInt64(v);
    const std::optional<std::int32_t> whole = v.ToInt32();
    if (!whole) throw std::overflow_error("remainder operand out of range");
    return *whole;
  }

  Storage value_;
};

// Literals for the constants of the window's procedures, so each one states its kind:
// 24_i2 is a 2-byte integer, 1000000_i4 a 4-byte integer.
namespace literals {
consteval StateValue operator""_i2(unsigned long long v) {
  if (v > INT16_MAX) throw std::out_of_range("2-byte literal out of range");
  return StateValue(static_cast<std::int16_t>(v));
}
consteval StateValue operator""_i4(unsigned long long v) {
  if (v > INT32_MAX) throw std::out_of_range("4-byte literal out of range");
  return StateValue(static_cast<std::int32_t>(v));
}
}  // namespace literals

}  // namespace tazel
