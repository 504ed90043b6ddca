#pragma once

namespace tazel::bench {

// Median microseconds to put one 1024 x 768 image on a plain window through X shared memory
// and wait for the server (XShmPutImage + XSync), over `puts` puts of 24 prepared images in
// turn; -1 without a display or the extension.
double ShmPutLimitUs(int puts);

}  // namespace tazel::bench
