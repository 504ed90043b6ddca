#pragma once
// Small helpers shared by the viewer's tests.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "viewer/StateValue.h"

namespace tazel {

// Prints a state value with its kind in failure messages, e.g. "i2 -1", "empty".
inline void PrintTo(const StateValue& v, std::ostream* os) {
  switch (v.kind()) {
    case StateValue::Kind::Empty: *os << "empty"; return;
    case StateValue::Kind::Int16: *os << "i2 "; break;
    case StateValue::Kind::Int32: *os << "i4 "; break;
    case StateValue::Kind::Float: *os << "f4 "; break;
  }
  *os << v.ToDouble();
}

namespace testing {

inline constexpr StateValue kEmpty{};

// Same value and same kind: what a copy or a store must give.
inline ::testing::AssertionResult Same(const StateValue& actual, const StateValue& expected) {
  if (actual.storage() == expected.storage()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << ", expected "
                                       << ::testing::PrintToString(expected);
}

// Names each case of a table after its name column.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& p) const {
    return p.param.name;
  }
};

// Prints a table row by its name; a test file brings it in with `using testing::PrintTo;`.
template <class Case>
  requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace testing
}  // namespace tazel
