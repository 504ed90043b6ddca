// Shows SDL's error box with the program's title and the text given, straight through SDL,
// so that a test can set the box the program showed beside one known to carry that text.
#include <SDL.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "TazelI4SingleShaft", argv[1], nullptr) == 0 ? 0 : 1;
}
