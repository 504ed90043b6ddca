/*
 * Builds the stop lines from kProgramName; a runtime error names where it failed, and the failure
 * kind picks the ending.
 */
#include "platform/ErrorReport.h"

namespace tazel {
namespace {

// Joins object and operation with a dot, or uses either alone when the other is empty; both empty
// gives "the program".
std::string Where(const RuntimeError& error) {
  std::string where(error.object);
  if (!error.operation.empty()) {
    if (!where.empty()) where += ".";
    where += error.operation;
  }
  return where.empty() ? std::string("the program") : where;
}

}  // namespace

std::string RuntimeErrorLine(const RuntimeError& error) {
  std::string line = std::string(kProgramName) + ": runtime error: " + Where(error);
  switch (error.failure) {
    case Failure::CallFailed:
      return line + " failed with status " + std::to_string(error.status);
    case Failure::IndexOutOfRange:
      return line + ": index out of range";
    case Failure::FloatingPoint:
      return line + ": floating-point fault (invalid operation, division by zero or overflow)";
  }
  // A failure value that no case matches ends the line with "failed".
  return line + ": failed";
}

std::string StartFailureLine(std::string_view reason) {
  return std::string(kProgramName) + ": cannot start: " + std::string(reason);
}

}  // namespace tazel
