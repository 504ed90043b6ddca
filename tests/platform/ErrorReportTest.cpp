/*
 * Checks RuntimeErrorLine against whole expected lines: each starts with the program's title and
 * "runtime error:", joins object and call as object.call, and only CallFailed carries its status.
 * An empty object reads "the program", and an empty call leaves the object named alone.
 */
#include "platform/ErrorReport.h"

#include <gtest/gtest.h>

namespace tazel {
namespace {

TEST(ErrorReport, RuntimeErrorNamesTheObjectAndTheFailure) {
  const struct {
    RuntimeError error;
    const char* line;
  } cases[] = {
      {{Failure::CallFailed, "Picture1", "ShowPicture", -3},
       "TazelI4SingleShaft: runtime error: Picture1.ShowPicture failed with status -3"},
      {{Failure::CallFailed, "TazelI4SingleShaft", "ClearWindow", -2},
       "TazelI4SingleShaft: runtime error: TazelI4SingleShaft.ClearWindow failed with status -2"},
      {{Failure::IndexOutOfRange, "pic", "", 0}, "TazelI4SingleShaft: runtime error: pic: index out of range"},
      {{Failure::FloatingPoint, "k", "MouseMove", 0},
       "TazelI4SingleShaft: runtime error: k.MouseMove: floating-point fault (invalid operation, division by zero "
       "or overflow)"},
      {{Failure::IndexOutOfRange, "", "", 0}, "TazelI4SingleShaft: runtime error: the program: index out of range"},
  };
  // EXPECT_EQ keeps going after a mismatch, so one wrong line does not hide the rest.
  for (const auto& c : cases) EXPECT_EQ(RuntimeErrorLine(c.error), c.line);
}

}  // namespace
}  // namespace tazel
