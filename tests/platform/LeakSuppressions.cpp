// libdbus, which SDL starts with its video, keeps one buffer past SDL_Quit; in sanitizer
// builds the leak checker is told that it is not ours, quietly, so that a failing start still
// writes its one line. Without the checker these are unused.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
