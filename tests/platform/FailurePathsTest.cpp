// The program's failures on an X server of each test's own: an X request of the program's
// that fails (before and after its first activation, and on a connection closed before the
// report), a lost connection (with standard streams closed too), a box whose program has been
// killed, no thread to spare at start, displays it cannot draw on (and one of 15 bits a pixel,
// which it can), the server ending under the message box, and the box's focus when a window
// manager has left its name behind. Each failure ends with status 1 and exactly one line on
// stderr.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "FrameOnScreen.h"
#include "PrivateXServer.h"
#include "ProbeProcess.h"
#include "platform/WindowLayout.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "XTestSupport.h"

extern char** environ;

namespace tazel {
namespace {

using namespace std::chrono_literals;
using testing::PrivateXServer;
using testing::ProbeProcess;
using testing::WaitFor;
using testing::Xdotool;

constexpr const char* kBoxTitle = "TazelI4SingleShaft";
constexpr const char* kBadPicture =
    "TazelI4SingleShaft: cannot start: Image7: picture cannot be decoded: Premature end of JPEG file";
constexpr auto kDeadline = 20s;

// A connection of the test's own to the private server.
class Screen {
 public:
  Screen() : display_(XOpenDisplay(nullptr)) {}
  ~Screen() { Close(); }
  // Before the server ends: Xlib would end this process when the connection breaks.
  void Close() {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Display* display() const { return display_; }
  Window Find(const std::string& title) { return testing::FindTitled(display_, DefaultRootWindow(display_), title); }
  bool Focused(Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return window != 0 && focus == window;
  }

 private:
  Display* display_;
};

// The box is up, and the one that has the keys: a window manager's doing, or on a bare
// server the program's own.
Window WaitForFocusedBox(Screen& screen) {
  Window box = 0;
  WaitFor([&] { return screen.Focused(box = screen.Find(kBoxTitle)); });
  return screen.Focused(box) ? box : 0;
}

TEST(XRequestFailure, AnotherClientDestroyingTheWindowEndsWithOneLineNamingTheRequest) {
  PrivateXServer server;
  Screen screen;
  ASSERT_NE(screen.display(), nullptr);
  testing::FrameOnScreen frames;
  ProbeProcess program(TAZEL_PROGRAM, {});
  ASSERT_TRUE(WaitFor([&] { return frames.Shown() >= 0; })) << "no frame: " << program.ErrorOutput();
  const Window window = screen.Find(std::string(kWindowTitle));
  ASSERT_NE(window, 0u);

  XDestroyWindow(screen.display(), window);
  XSync(screen.display(), False);
  // Which of the program's requests meets the gone window first depends on whether it was
  // drawing a frame or reading its events at the time.
  const std::optional<std::string> line = program.NextErrorLine(kDeadline);
  ASSERT_TRUE(line) << "no line on stderr";
  const std::vector<std::string> expected{
      "TazelI4SingleShaft: X request X_ShmPutImage failed: BadDrawable (invalid Pixmap or Window parameter); start "
      "the viewer again",
      "TazelI4SingleShaft: X request XInputExtension 55 failed: BadWindow (invalid Window parameter); start the "
      "viewer again"};
  EXPECT_TRUE(*line == expected[0] || *line == expected[1]) << *line;

  ASSERT_NE(WaitForFocusedBox(screen), 0u) << "no box with the keys";
  EXPECT_TRUE(program.Running()) << "ended before the box was dismissed";
  Xdotool("key Return");
  EXPECT_EQ(program.WaitForExit(kDeadline), 1);
  EXPECT_EQ(program.ErrorOutput(), *line + "\n") << "more than the one line";
}

// A window manager of the test's own that holds the program's window back, as a manager does
// until it has shown the frame it puts round a window: the window goes into a frame that is
// never shown, so it is mapped but never viewable, and never active. Any other window it maps
// at once and gives the focus.
class WithholdingManager {
 public:
  explicit WithholdingManager(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
    // The name an EWMH manager leaves on the root: SDL then leaves the focus to the manager.
    check_ = XCreateSimpleWindow(display, root_, 0, 0, 1, 1, 0, 0, 0);
    const Atom name = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    for (Window on : {root_, check_}) {
      XChangeProperty(display, on, name, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check_),
                      1);
    }
    XSelectInput(display, root_, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
  }
  WithholdingManager(const WithholdingManager&) = delete;
  WithholdingManager& operator=(const WithholdingManager&) = delete;

  // Handles the requests that have come in.
  void Serve() {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      // The program's window is held back whole; the test destroys it, and a change asked of it
      // before then would fail.
      if (event.type == ConfigureRequest && event.xconfigurerequest.window != withheld_) {
        const XConfigureRequestEvent& asked = event.xconfigurerequest;
        XWindowChanges changes{asked.x, asked.y, asked.width, asked.height, asked.border_width, asked.above,
                               asked.detail};
        XConfigureWindow(display_, asked.window, static_cast<unsigned>(asked.value_mask), &changes);
      } else if (event.type == MapRequest) {
        Take(event.xmaprequest.window);
      } else if (event.type == MapNotify && event.xmap.window != withheld_ && event.xmap.event == root_) {
        XSetInputFocus(display_, event.xmap.window, RevertToPointerRoot, CurrentTime);
      }
    }
    XFlush(display_);
  }

  // The program's window once it has asked to be shown.
  Window withheld() const { return withheld_; }

 private:
  void Take(Window window) {
    XTextProperty name{};
    bool program = false;
    if (XGetWMName(display_, window, &name) && name.value) {
      program = std::string_view(reinterpret_cast<const char*>(name.value), name.nitems) == kWindowTitle;
      XFree(name.value);
    }
    if (program) {
      const Window frame = XCreateSimpleWindow(display_, root_, 0, 0, kWindowWidth, kWindowHeight, 0, 0, 0);
      XReparentWindow(display_, window, frame, 0, 0);
      withheld_ = window;
    }
    XMapWindow(display_, window);
  }

  Display* display_;
  Window root_;
  Window check_ = 0;
  Window withheld_ = 0;
};

// Until its first activation the program only waits for the window system; an X request of
// its that fails meanwhile must end it as it does later.
TEST(XRequestFailure, BeforeTheFirstActivationEndsWithOneLine) {
  PrivateXServer server;
  Screen screen;
  ASSERT_NE(screen.display(), nullptr);
  WithholdingManager manager(screen.display());
  ProbeProcess program(TAZEL_PROGRAM, {});
  ASSERT_TRUE(WaitFor([&] {
    manager.Serve();
    return manager.withheld() != 0;
  })) << "the window was never shown: " << program.ErrorOutput();

  XDestroyWindow(screen.display(), manager.withheld());
  XSync(screen.display(), False);
  // While it waits the program asks for its window's state, and SDL reads the window's
  // properties as their changes come in: either request may be the first to meet the gone
  // window.
  const std::optional<std::string> line = program.NextErrorLine(kDeadline);
  ASSERT_TRUE(line) << "no line on stderr";
  const std::vector<std::string> expected{
      "TazelI4SingleShaft: X request X_GetWindowAttributes failed: BadWindow (invalid Window parameter); start the "
      "viewer again",
      "TazelI4SingleShaft: X request X_GetProperty failed: BadWindow (invalid Window parameter); start the viewer "
      "again"};
  EXPECT_TRUE(*line == expected[0] || *line == expected[1]) << *line;

  Window box = 0;
  ASSERT_TRUE(WaitFor([&] {
    manager.Serve();
    return screen.Focused(box = screen.Find(kBoxTitle));
  })) << "no box with the keys";
  Xdotool("key Return");
  EXPECT_EQ(program.WaitForExit(kDeadline), 1);
  EXPECT_EQ(program.ErrorOutput(), *line + "\n") << "more than the one line";
}

TEST(LostConnection, ServerEndingUnderThePlayingViewerEndsWithOneLine) {
  PrivateXServer server;
  const std::string display = std::getenv("DISPLAY");
  ProbeProcess program(TAZEL_PROGRAM, {});
  {
    testing::FrameOnScreen frames;
    ASSERT_TRUE(WaitFor([&] { return frames.Shown() >= 0; })) << "no frame: " << program.ErrorOutput();
  }
  server.End();
  EXPECT_EQ(program.WaitForExit(kDeadline), 1);
  EXPECT_EQ(program.ErrorOutput(), "TazelI4SingleShaft: lost the connection to the X server of display '" + display +
                                       "'; start the viewer again once the display is back\n");
}

// The parent of process `pid`, read from /proc; -1 once it is gone.
pid_t ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  // "pid (name) state ppid ...": the name may hold spaces and parentheses of its own.
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  char state = 0;
  int parent = -1;
  return std::sscanf(text.c_str() + nameEnd + 1, " %c %d", &state, &parent) == 2 ? parent : -1;
}

// The children of `parent` that run the same executable: the processes it forked.
std::vector<pid_t> ForksOf(pid_t parent) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/" + std::to_string(parent) + "/exe", error);
  std::vector<pid_t> forks;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const pid_t pid = std::atoi(entry.path().filename().c_str());
    if (pid <= 0 || ParentOf(pid) != parent) continue;
    if (fs::read_symlink(entry.path() / "exe", error) == executable) forks.push_back(pid);
  }
  return forks;
}

// While it lives, this process adopts the orphans among its descendants, as init would.
class Subreaper {
 public:
  Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
  ~Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
  Subreaper(const Subreaper&) = delete;
  Subreaper& operator=(const Subreaper&) = delete;
};

// A signal that a traced process asked the kernel to send.
struct SignalSent {
  long call;  // kill, tgkill, ...
  long target;
  long signal;
};

std::ostream& operator<<(std::ostream& out, const SignalSent& sent) {
  return out << "syscall " << sent.call << " to " << sent.target << " signal " << sent.signal;
}

// Traces a child of this process from now on and notes each signal it sends, by any of the
// system calls that send one: what it did is seen, not only what reached whom.
class SignalsSent {
 public:
  // Stops the child until Follow.
  explicit SignalsSent(pid_t pid) : pid_(pid) {
    attached_ = ptrace(PTRACE_SEIZE, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) == 0 &&
                ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr) == 0;
  }
  SignalsSent(const SignalsSent&) = delete;
  SignalsSent& operator=(const SignalsSent&) = delete;

  bool Attached() const { return attached_; }

  // Lets the child run until it ends; its exit status, 128 + signal, or -1 if it does not end
  // in time (it is then killed).
  int Follow(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      int status = 0;
      const pid_t stopped = waitpid(pid_, &status, __WALL | WNOHANG);
      if (stopped == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          kill(pid_, SIGKILL);
          waitpid(pid_, nullptr, __WALL);
          return -1;
        }
        std::this_thread::sleep_for(1ms);
        continue;
      }
      if (stopped != pid_) return -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
      int deliver = 0;
      if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
        Note();
      } else if (status >> 16 != PTRACE_EVENT_STOP) {
        deliver = WSTOPSIG(status);  // a signal on its way to the child: let it through
      }
      ptrace(PTRACE_SYSCALL, pid_, nullptr, deliver);
    }
  }

  const std::vector<SignalSent>& signals() const { return signals_; }

 private:
  // At a system call's stop: notes the call if it is one that sends a signal.
  void Note() {
    __ptrace_syscall_info call{};
    ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof call, &call);
    if (call.op != PTRACE_SYSCALL_INFO_ENTRY) return;
    const auto nr = static_cast<long>(call.entry.nr);
    const auto arg = [&](int i) { return static_cast<long>(call.entry.args[i]); };
    if (nr == SYS_kill || nr == SYS_tkill || nr == SYS_pidfd_send_signal || nr == SYS_rt_sigqueueinfo) {
      signals_.push_back({nr, arg(0), arg(1)});
    } else if (nr == SYS_tgkill || nr == SYS_rt_tgsigqueueinfo) {
      signals_.push_back({nr, arg(1), arg(2)});
    }
  }

  pid_t pid_;
  bool attached_ = false;
  std::vector<SignalSent> signals_;
};

// SDL shows the box in a forked process. Killed under its box, the program leaves that
// process behind; when the X server then ends, it must end alone and signal nobody: the
// program's number may have been given to another process by then.
TEST(OrphanedBox, EndsWithStatusOneAndSignalsNobodyWhenTheServerEnds) {
  const Subreaper adopter;  // the box's process becomes this test's child, to be traced
  PrivateXServer server;
  Screen screen;
  ASSERT_NE(screen.display(), nullptr);
  ProbeProcess program(TAZEL_WINDOW_PROBE, {"bad-picture"});
  EXPECT_EQ(program.NextErrorLine(kDeadline).value_or("(nothing)"), kBadPicture);
  ASSERT_NE(WaitForFocusedBox(screen), 0u) << "no box";
  const std::vector<pid_t> forks = ForksOf(program.Pid());
  ASSERT_EQ(forks.size(), 1u) << "not one process for the box";
  const pid_t box = forks.front();

  kill(program.Pid(), SIGKILL);
  EXPECT_EQ(program.WaitForExit(kDeadline), 128 + SIGKILL);
  ASSERT_TRUE(WaitFor([&] { return ParentOf(box) == getpid(); })) << "the box's process was not adopted";
  SignalsSent sent(box);
  ASSERT_TRUE(sent.Attached()) << "cannot trace the box's process";
  screen.Close();
  server.End();
  EXPECT_EQ(sent.Follow(kDeadline), 1);
  EXPECT_TRUE(sent.signals().empty()) << "signalled: " << ::testing::PrintToString(sent.signals());
}

// The program as a launcher that closes some of its standard streams starts it (`2>&-`); the
// streams left open are on /dev/null. In a group of its own, so that ending it ends what it
// forked too.
class ProgramWithClosedStreams {
 public:
  explicit ProgramWithClosedStreams(const std::vector<int>& closed) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd) {
      if (std::find(closed.begin(), closed.end(), fd) != closed.end()) {
        posix_spawn_file_actions_addclose(&actions, fd);
      } else {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
      }
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    char* argv[] = {const_cast<char*>(TAZEL_PROGRAM), nullptr};
    if (posix_spawn(&pid_, TAZEL_PROGRAM, &actions, &attributes, argv, environ) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ProgramWithClosedStreams() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ProgramWithClosedStreams(const ProgramWithClosedStreams&) = delete;
  ProgramWithClosedStreams& operator=(const ProgramWithClosedStreams&) = delete;

  bool Started() const { return pid_ > 0; }
  // What the program's descriptor `fd` is open on ("/dev/null", "socket:[1234]"); empty if closed.
  std::string Descriptor(int fd) const {
    char target[256];
    const std::string link = "/proc/" + std::to_string(pid_) + "/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
  }
  // Its descriptors above the standard ones that are sockets.
  int SocketsAboveTheStandardStreams() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd")) {
      const int fd = std::atoi(entry.path().filename().c_str());
      if (fd > 2 && Descriptor(fd).rfind("socket:", 0) == 0) ++count;
    }
    return count;
  }
  // The exit status, 128 + signal, or -1 if it does not end in time.
  int WaitForExit(std::chrono::milliseconds timeout) {
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, timeout);
    if (!ended) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
};

struct ClosedStreams {
  const char* name;
  std::vector<int> closed;
};

void PrintTo(const ClosedStreams& streams, std::ostream* out) { *out << streams.name; }

class StartedWithClosedStreams : public ::testing::TestWithParam<ClosedStreams> {};

// Closed streams must not let the X connection take their numbers: the failure line would go
// into the protocol stream, silencing stderr would then replace the connection, and a
// connection lost under it would end the program by SIGPIPE instead of with status 1.
TEST_P(StartedWithClosedStreams, TheXConnectionKeepsOffThemAndALostConnectionEndsWithStatusOne) {
  PrivateXServer server;
  ProgramWithClosedStreams program(GetParam().closed);
  ASSERT_TRUE(program.Started());
  {
    testing::FrameOnScreen frames;
    ASSERT_TRUE(WaitFor([&] { return frames.Shown() >= 0; })) << "no frame";
  }
  for (int fd = 0; fd <= 2; ++fd) EXPECT_EQ(program.Descriptor(fd), "/dev/null") << "descriptor " << fd;
  EXPECT_GE(program.SocketsAboveTheStandardStreams(), 1) << "no X connection found";
  server.End();
  EXPECT_EQ(program.WaitForExit(kDeadline), 1);
}

INSTANTIATE_TEST_SUITE_P(Launchers, StartedWithClosedStreams,
                         ::testing::Values(ClosedStreams{"AllThree", {0, 1, 2}},
                                           ClosedStreams{"StderrOnly", {2}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The depths the viewer draws on are not only the common ones: 15 bits a pixel (5 for each of
// red, green and blue) must play like 24.
TEST(DisplayDepth, FifteenBitsAPixelPlaysTheFramesAndEscEndsQuietly) {
  PrivateXServer server(15);
  Xdotool("mousemove 1200 1000");  // off the window: the pace stays at its start
  ProbeProcess program(TAZEL_PROGRAM, {});
  testing::FrameOnScreen frames;
  std::set<int> seen;
  WaitFor([&] {
    if (const int frame = frames.Shown(); frame >= 0) seen.insert(frame);
    return seen.size() >= 3;
  });
  EXPECT_GE(seen.size(), 3u) << "the frames do not play: " << program.ErrorOutput();
  Xdotool("key Escape");
  EXPECT_EQ(program.WaitForExit(kDeadline), 0);
  EXPECT_EQ(program.ErrorOutput(), "");
}

// A copy of the program in a fresh folder that any user can enter and run, since the build
// tree may lie below a folder that only its owner can enter; removed with this object.
class CopyNobodyCanRun {
 public:
  explicit CopyNobodyCanRun(const std::string& program) : path_(program) {
    namespace fs = std::filesystem;
    char folder[] = "/tmp/tazel-nobody-XXXXXX";
    if (!mkdtemp(folder)) return;
    folder_ = folder;
    std::error_code error;
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec, error);
    const fs::path copy = folder_ / fs::path(program).filename();
    if (!error && fs::copy_file(program, copy, error)) path_ = copy.string();
  }
  ~CopyNobodyCanRun() {
    std::error_code ignored;  // a leftover folder in /tmp is no reason to fail the test
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  CopyNobodyCanRun(const CopyNobodyCanRun&) = delete;
  CopyNobodyCanRun& operator=(const CopyNobodyCanRun&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

// A per-user limit of one process: the program can start neither a thread nor a process.
// Root is not held to the limit, so a root test runs the program as nobody.
TEST(NoThreadToSpare, AtStartEndsWithOneLineSayingWhichWorkAndWhy) {
  PrivateXServer server;
  const CopyNobodyCanRun copy(TAZEL_PROGRAM);
  const std::string limited = "ulimit -u 1; exec " + copy.path();
  std::vector<std::string> command{"-c", limited};
  std::string shell = "/bin/bash";
  if (geteuid() == 0) {
    command = {"--reuid=65534", "--regid=65534", "--clear-groups", "/bin/bash", "-c", limited};
    shell = "/usr/bin/setpriv";
  }
  ProbeProcess program(shell, command);
  EXPECT_EQ(program.WaitForExit(kDeadline), 1);
  EXPECT_EQ(program.ErrorOutput(),
            "TazelI4SingleShaft: cannot start: no thread to spare for decoding the frames (Resource temporarily "
            "unavailable); end some programs or raise the limit on processes (ulimit -u)\n");
}

enum class Ending { KeyOnTheBox, ServerEnds };
enum class ManagerName { Absent, OfAGoneWindow, OfAWindowNotNamingItself };

struct BoxCase {
  const char* name;
  int depth;
  const char* program;
  std::vector<std::string> args;
  bool runtimeError;  // raised from the running probe (key "e"), not at start
  ManagerName managerName;
  const char* line;
  Ending ending;
};

void PrintTo(const BoxCase& failure, std::ostream* out) { *out << failure.name; }

// Leaves on the root the name of a window manager's check window that no manager owns.
void LeaveStaleManagerName(Display* display, ManagerName kind) {
  if (kind == ManagerName::Absent) return;
  const Window root = DefaultRootWindow(display);
  Window named = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  if (kind == ManagerName::OfAGoneWindow) XDestroyWindow(display, named);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&named), 1);
  XSync(display, False);
}

class BoxOnItsOwnServer : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxOnItsOwnServer, OneLineThenTheBoxThenStatusOne) {
  const BoxCase& failure = GetParam();
  PrivateXServer server(failure.depth);
  Screen screen;
  ASSERT_NE(screen.display(), nullptr);
  LeaveStaleManagerName(screen.display(), failure.managerName);
  Xdotool("mousemove 0 0");  // off the box: keys must reach it by its focus

  ProbeProcess program(failure.program, failure.args);
  if (failure.runtimeError) {
    ASSERT_TRUE(program.WaitForLine("Shown 0", kDeadline)) << program.ErrorOutput();
    Xdotool("key e");
  }
  EXPECT_EQ(program.NextErrorLine(kDeadline).value_or("(nothing)"), failure.line);
  ASSERT_NE(WaitForFocusedBox(screen), 0u) << "no box with the keys";
  EXPECT_TRUE(program.Running()) << "ended before the box was dismissed";
  if (failure.ending == Ending::KeyOnTheBox) {
    Xdotool("key Return");
  } else {
    screen.Close();
    server.End();
  }
  EXPECT_EQ(program.WaitForExit(kDeadline), 1);
  EXPECT_EQ(program.ErrorOutput(), std::string(failure.line) + "\n") << "more than the one line";
}

constexpr const char* kEightBits =
    "TazelI4SingleShaft: cannot start: the display has 8 bits a pixel in pseudo colour; the viewer needs true colour "
    "at 15, 16, 24 or 32 bits a pixel";
constexpr const char* kThirtyBits =
    "TazelI4SingleShaft: cannot start: the viewer cannot draw on 30 bits a pixel, the display's depth; start it on a "
    "display of 15, 16, 24 or 32 bits a pixel";
constexpr const char* kClosedConnectionError =
    "TazelI4SingleShaft: X request X_DestroyWindow failed: BadWindow (invalid Window parameter); start the viewer "
    "again";
constexpr const char* kRuntimeError = "TazelI4SingleShaft: runtime error: Picture1.ShowPicture failed with status -3";

INSTANTIATE_TEST_SUITE_P(
    Failures, BoxOnItsOwnServer,
    ::testing::Values(
        BoxCase{"EightBitDisplay", 8, TAZEL_PROGRAM, {}, false, ManagerName::Absent, kEightBits, Ending::KeyOnTheBox},
        BoxCase{"ThirtyBitDisplay", 30, TAZEL_PROGRAM, {}, false, ManagerName::Absent, kThirtyBits,
                Ending::KeyOnTheBox},
        BoxCase{"ServerEndsUnderTheStartFailureBox", 8, TAZEL_PROGRAM, {}, false, ManagerName::Absent, kEightBits,
                Ending::ServerEnds},
        BoxCase{"ServerEndsUnderTheRuntimeErrorBox", 24, TAZEL_WINDOW_PROBE, {}, true, ManagerName::Absent,
                kRuntimeError, Ending::ServerEnds},
        BoxCase{"ErrorOnAConnectionClosedBeforeTheReport", 24, TAZEL_WINDOW_PROBE, {"error-on-closed-connection"},
                false, ManagerName::Absent, kClosedConnectionError, Ending::KeyOnTheBox},
        BoxCase{"ManagerNameOfAGoneWindow", 24, TAZEL_WINDOW_PROBE, {"bad-picture"}, false,
                ManagerName::OfAGoneWindow, kBadPicture, Ending::KeyOnTheBox},
        BoxCase{"ManagerNameOfAWindowNotNamingItself", 24, TAZEL_WINDOW_PROBE, {"bad-picture"}, false,
                ManagerName::OfAWindowNotNamingItself, kBadPicture, Ending::KeyOnTheBox}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tazel
