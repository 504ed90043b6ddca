#pragma once
// A scripted platform for driving the window without a display. Each PumpEvents plays the
// events scripted for that pump (pumps counted from 1) into the window; every call is
// recorded. Ending the program, the runtime error and running past the pump limit throw, so
// the endless loop can be left.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "viewer/Platform.h"

namespace tazel::testing {

// A frame picture that knows which holder it came from.
struct FakePicture final : Picture {
  explicit FakePicture(int h) : holder(h) {}
  int holder;
};

struct Key {
  std::int16_t code;
};
struct Click {};
struct DblClick {};
struct Move {
  float X;
  float Y;
  std::int16_t button = 0;
  std::int16_t shift = 0;
};
using Event = std::variant<Key, Click, DblClick, Move>;

// Thrown by EndProgram.
struct ProgramEnded {};
// Thrown by RaiseRuntimeError.
struct ProgramFailed {
  RuntimeError error;
};
// Thrown by the pump after the last allowed one.
struct PumpLimitReached {};

class FakePlatform final : public Platform {
 public:
  // One recorded platform call.
  struct PictureOfCall { int holder; };
  struct ShowCall { int holder; };  // the holder whose picture was shown; 0 for none
  struct ClearCall {};
  struct PumpCall { int number; };
  struct EndCall {};
  struct ErrorCall { RuntimeError error; };
  using Call = std::variant<PictureOfCall, ShowCall, ClearCall, PumpCall, EndCall, ErrorCall>;

  explicit FakePlatform(int pumpLimit = 1000) : pumpLimit_(pumpLimit) {
    for (int h = 1; h <= kImageHolderCount; ++h) pictures_.push_back(std::make_shared<FakePicture>(h));
  }

  void Attach(WindowEvents& window) { window_ = &window; }

  // Events to deliver in pump number `pump` (1 is the first pump), after any scripted earlier.
  void Script(int pump, std::vector<Event> events) {
    auto& queue = script_[pump];
    queue.insert(queue.end(), events.begin(), events.end());
  }

  // Runs at the start of every pump, before its events: the pass or copy before it is done.
  std::function<void(int pump)> onPump;

  // The status of the show with this number (counted from 1); every other show succeeds.
  void FailShow(int number, Status status) { showFailures_[number] = status; }
  // The status every ClearWindow returns (failure is negative).
  Status clearStatus = 0;

  void PumpEvents() override {
    ++pumps_;
    calls_.push_back(PumpCall{pumps_});
    if (pumps_ > pumpLimit_) throw PumpLimitReached{};
    if (onPump) onPump(pumps_);
    const auto it = script_.find(pumps_);
    if (it == script_.end()) return;
    for (const Event& event : it->second) Deliver(event);
  }

  PictureRef PictureOf(int holder) override {
    calls_.push_back(PictureOfCall{holder});
    return pictures_.at(static_cast<std::size_t>(holder - 1));
  }

  Status ShowPicture(const PictureRef& picture) override {
    const auto* fake = dynamic_cast<const FakePicture*>(picture.get());
    calls_.push_back(ShowCall{fake ? fake->holder : 0});
    ++shows_;
    const auto failure = showFailures_.find(shows_);
    return failure == showFailures_.end() ? 0 : failure->second;
  }

  Status ClearWindow() override {
    calls_.push_back(ClearCall{});
    return clearStatus;
  }

  [[noreturn]] void EndProgram() override {
    calls_.push_back(EndCall{});
    throw ProgramEnded{};
  }

  [[noreturn]] void RaiseRuntimeError(const RuntimeError& error) override {
    calls_.push_back(ErrorCall{error});
    throw ProgramFailed{error};
  }

  const std::vector<Call>& calls() const { return calls_; }
  int pumps() const { return pumps_; }

  // The frames shown, in order (holder number minus one).
  std::vector<int> ShownFrames() const {
    std::vector<int> frames;
    for (const Call& call : calls_) {
      if (const auto* show = std::get_if<ShowCall>(&call)) frames.push_back(show->holder - 1);
    }
    return frames;
  }

  // The calls as short lines ("PictureOf 3", "Show 1", "Pump 2", "Clear", "End", "Error"),
  // for comparing whole sequences.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    for (const Call& call : calls_) {
      lines.push_back(std::visit(
          [](const auto& c) -> std::string {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, PictureOfCall>) return "PictureOf " + std::to_string(c.holder);
            if constexpr (std::is_same_v<C, ShowCall>) return "Show " + std::to_string(c.holder);
            if constexpr (std::is_same_v<C, ClearCall>) return "Clear";
            if constexpr (std::is_same_v<C, PumpCall>) return "Pump " + std::to_string(c.number);
            if constexpr (std::is_same_v<C, EndCall>) return "End";
            if constexpr (std::is_same_v<C, ErrorCall>) return "Error";
          },
          call));
    }
    return lines;
  }

  // The last runtime error raised, if any.
  std::optional<RuntimeError> LastError() const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
      if (const auto* e = std::get_if<ErrorCall>(&*it)) return e->error;
    }
    return std::nullopt;
  }

  template <class T>
  int Count() const {
    int count = 0;
    for (const Call& call : calls_) count += std::holds_alternative<T>(call) ? 1 : 0;
    return count;
  }

 private:
  void Deliver(const Event& event) {
    std::visit(
        [this](auto e) {
          using E = decltype(e);
          if constexpr (std::is_same_v<E, Key>) {
            window_->Picture1_KeyPress(e.code);
          } else if constexpr (std::is_same_v<E, Click>) {
            window_->Picture1_Click();
          } else if constexpr (std::is_same_v<E, DblClick>) {
            window_->Picture1_DblClick();
          } else {
            window_->Picture1_MouseMove(e.button, e.shift, e.X, e.Y);
          }
        },
        event);
  }

  int pumpLimit_;
  int pumps_ = 0;
  int shows_ = 0;
  WindowEvents* window_ = nullptr;
  std::vector<std::shared_ptr<FakePicture>> pictures_;
  std::map<int, std::vector<Event>> script_;
  std::map<int, Status> showFailures_;
  std::vector<Call> calls_;
};

// How a run of the endless loop was left.
enum class Stop { Ended, Failed, PumpLimit };

// Runs `run` (Activate, or a part of it) until the program ends, fails or reaches the pump
// limit.
template <class Run>
Stop RunUntilStopped(Run run) {
  try {
    run();
  } catch (const ProgramEnded&) {
    return Stop::Ended;
  } catch (const ProgramFailed&) {
    return Stop::Failed;
  } catch (const PumpLimitReached&) {
    return Stop::PumpLimit;
  }
  throw std::logic_error("the window's procedure returned");
}

// The start-up makes pumps 1 to 23; the loop's pass p (from 1) ends with pump 23 + p.
inline constexpr int kStartUpPumps = 23;
constexpr int PassPump(int pass) { return kStartUpPumps + pass; }

}  // namespace tazel::testing
