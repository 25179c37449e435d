// Linked into every test executable. Sets the environment that each test process expects; it is done
// here and not through CTest's ENVIRONMENT property because test discovery flattens that list and keeps
// only its first entry.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("TZ", "Asia/Tokyo", 0);
        setenv("LIRRA_ASSETS", LIRRA_TEST_SOURCE_DIR "/assets", 0);
        setenv("LIRRA_SOURCE_DIR", LIRRA_TEST_SOURCE_DIR, 0);
    }
};

const TestEnvironment environment;

} // namespace
