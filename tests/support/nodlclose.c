/* Preloaded into sanitized test runs: keeps every shared library loaded, so that
 * LeakSanitizer can still name the frames of what a driver allocated. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
