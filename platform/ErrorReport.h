#pragma once
// The one line the program writes when it has to stop.
#include <string>
#include <string_view>

#include "viewer/Platform.h"

namespace tazel {

inline constexpr std::string_view kProgramName = "TazelI4SingleShaft";

// "TazelI4SingleShaft: runtime error: Picture1.ShowPicture failed with status -3" and the like.
std::string RuntimeErrorLine(const RuntimeError& error);

// "TazelI4SingleShaft: cannot start: <reason>".
std::string StartFailureLine(std::string_view reason);

}  // namespace tazel
