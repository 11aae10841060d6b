// Linked into every test program: with no DISPLAY given, the program uses the virtual X server
// that the ctest fixture started (tests/support/xvfb_fixture.sh), whose display the fixture
// wrote to IK_FIXTURE_DISPLAY_FILE. Set before main, so every connection and every program the
// test starts sees it.

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool use_fixture_display() {
    const char* given = std::getenv("DISPLAY");
    if (given != nullptr && given[0] != '\0') {
        return false;
    }
    std::ifstream state(IK_FIXTURE_DISPLAY_FILE);
    std::string display;
    if (!(state >> display)) {
        return false;
    }
    return setenv("DISPLAY", display.c_str(), 1) == 0;
}

const bool fixture_display_used = use_fixture_display();

}  // namespace
