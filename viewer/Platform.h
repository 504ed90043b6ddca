#pragma once
// The one seam between the viewer's logic and the windowing platform. The viewer sees only
// these types; the SDL layer and the tests' scripted fake implement them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tazel {

// A decoded frame, held by the platform. The viewer keeps counted references and hands
// them back to ShowPicture; it never looks inside.
class Picture {
 public:
  virtual ~Picture() = default;
};
using PictureRef = std::shared_ptr<const Picture>;

// A call status: negative means failure.
using Status = std::int32_t;

// What the platform's runtime error reports before it ends the program.
enum class Failure {
  CallFailed,       // a call on the window or a control returned a failure status
  IndexOutOfRange,  // an array index outside its bounds
  FloatingPoint,    // invalid operation, division by zero or overflow
};

struct RuntimeError {
  Failure failure;
  std::string_view object;     // the object concerned: "Picture1", "TazelI4SingleShaft", "pic"
  std::string_view operation;  // the call or operation: "ShowPicture", "ClearWindow", ...
  Status status = 0;           // the failure status of a failed call
};

inline constexpr int kImageHolderCount = 24;  // Image1 .. Image24

// What the window TazelI4SingleShaft asks of the platform. All calls come from the viewer's
// one thread.
class Platform {
 public:
  virtual ~Platform() = default;

  // Dispatches every pending window event (drawing included) to the window's procedures,
  // one at a time in the order they arose, and returns.
  virtual void PumpEvents() = 0;

  // The picture that image holder Image<holder> carries (holder 1 to 24).
  virtual PictureRef PictureOf(int holder) = 0;

  // Makes Picture1 show the picture from now on, at its natural size from the top-left
  // pixel of its drawing area.
  virtual Status ShowPicture(const PictureRef& picture) = 0;

  // Clears what is drawn on the window itself.
  virtual Status ClearWindow() = 0;

  // Ends the process at once.
  [[noreturn]] virtual void EndProgram() = 0;

  // The one-character text of a character code.
  virtual std::u16string KeyChar(std::int32_t code);

  // Reports the error and ends the program with a failure exit status.
  [[noreturn]] virtual void RaiseRuntimeError(const RuntimeError& error) = 0;
};

// The window's event procedures, as the platform delivers them.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;

  // The window's first activation; never returns.
  virtual void Activate() = 0;
  virtual void Picture1_Click() = 0;
  virtual void Picture1_DblClick() = 0;
  virtual void Picture1_KeyPress(std::int16_t& KeyAscii) = 0;
  virtual void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
};

}  // namespace tazel
