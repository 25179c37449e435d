#include "Framework/NativeExtCall.h"

namespace NativeExt {
namespace detail {

Arg text(const char* value) {
    return std::string(value ? value : "");
}

// No host is reachable yet on this build: every lookup fails.
bool callVoid(const char*, const char*, const std::vector<Arg>&) {
    return false;
}

bool callBool(const char*, const char*, const std::vector<Arg>&) {
    return false;
}

std::string callString(const char*, const char*, const std::vector<Arg>&) {
    return "";
}

} // namespace detail
} // namespace NativeExt
