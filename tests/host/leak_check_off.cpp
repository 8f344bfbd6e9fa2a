// These tests load the whole program (its command line, its window, its bundled library) and
// stop it wherever a test ends, often mid-start-up: the reads it still has in flight then
// (system settings through gsettings, the saved language, the demo's answers, a push
// registration's retry pause) are dropped with their coroutines, as they are when the program
// exits.
// The sanitizers still check every access and undefined behaviour here; leaks are checked by
// the other test programs, which end their work before they finish.
extern "C" __attribute__((visibility("default"))) int __lsan_is_turned_off()
{
    return 1;
}
