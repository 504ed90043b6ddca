// libdbus, which SDL starts with its video, keeps one buffer past SDL_Quit; in sanitizer
// builds the leak checker is told that it is not ours. Without the checker this is unused.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
