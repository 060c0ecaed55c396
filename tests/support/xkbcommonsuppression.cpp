// For test programs whose windows (the plug-in's, inside a loaded bundle) read the keyboard map:
// libxkbcommon-x11 copies atom names with strndup from reply buffers that end without a NUL; that
// is correct C, but AddressSanitizer's strict_string_checks (which the test script turns on) reads
// the whole source as a string. The suppression covers calls made by that library alone.
extern "C" const char* __asan_default_suppressions()
{
    return "interceptor_via_lib:libxkbcommon-x11.so\n";
}
