/*
 * Times the bare X path for a full frame. It opens a plain window, waits for its first Expose,
 * fills 24 shared-memory images with distinct byte patterns, and then times each XShmPutImage
 * followed by XSync, cycling through the images. It returns the median in microseconds and tears
 * down the images and the connection before returning.
 */
#include "ShmPutLimit.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace tazel::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // Requires a non-empty vector. With an even count, the upper of the two middle values is taken.
  return v[v.size() / 2];
}

}  // namespace

// XShmPutImage + XSync of 24 prepared 1024 x 768 images to a plain window, cycled.
double ShmPutLimitUs(int puts) {
  Display* display = XOpenDisplay(nullptr);
  if (!display || !XShmQueryExtension(display)) return -1;
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 1024, 768, 0, 0, BlackPixel(display, screen));
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  // Waits for the first Expose, so the window is mapped before any put is timed.
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == Expose) break;
  }
  const GC gc = XCreateGC(display, window, 0, nullptr);
  struct Shared {
    XImage* image;
    XShmSegmentInfo info;
  };
  std::vector<Shared> images(24);
  for (std::size_t i = 0; i < images.size(); ++i) {
    Shared& s = images[i];
    s.image = XShmCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                              ZPixmap, nullptr, &s.info, 1024, 768);
    // The segment size is bytes_per_line times height, which is the buffer layout XShmCreateImage
    // chose while no data was attached.
    s.info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(s.image->bytes_per_line) * s.image->height, IPC_CREAT | 0600);
    s.info.shmaddr = s.image->data = static_cast<char*>(shmat(s.info.shmid, nullptr, 0));
    s.info.readOnly = False;
    XShmAttach(display, &s.info);
    // Each image gets its own pattern, p * (i + 1), so successive puts carry different contents.
    for (int p = 0; p < s.image->bytes_per_line * s.image->height; ++p) s.image->data[p] = static_cast<char>(p * (i + 1));
  }
  // XSync makes the server process the attaches before timing starts, so the first timed put does
  // not include them.
  XSync(display, False);
  std::vector<double> times;
  for (int n = 0; n < puts; ++n) {
    const auto start = Clock::now();
    // n modulo 24 cycles the images; for example, put number 24 (counting from 0) reuses image 0.
    XShmPutImage(display, window, gc, images[static_cast<std::size_t>(n) % images.size()].image, 0, 0, 0, 0, 1024, 768,
                 False);
    // XShmPutImage only queues a request. XSync waits until the server has processed it, so each
    // sample covers the whole round trip.
    XSync(display, False);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  for (Shared& s : images) {
    XShmDetach(display, &s.info);
    XDestroyImage(s.image);
    shmdt(s.info.shmaddr);
    // Once the segment is detached, IPC_RMID marks it for removal so it does not outlive the
    // process.
    shmctl(s.info.shmid, IPC_RMID, nullptr);
  }
  XCloseDisplay(display);
  return Median(times);
}

}  // namespace tazel::bench
