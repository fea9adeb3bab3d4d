// Debian's cpp-httplib is a prebuilt library without ThreadSanitizer's instrumentation: its server's
// worker pool hands requests between threads through code ThreadSanitizer cannot follow, so it reports
// races inside the library alone. Only the tests' own server uses it; the client under test is ours.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
