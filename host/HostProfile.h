#pragma once

#include <set>
#include <string>

namespace host {

// What the stand-in host activity answers about the app and the device.
struct HostProfile {
    std::string appVersion = "1.0.0";
    std::string userAgent =
        "Mozilla/5.0 (Linux; Android 10; lirra-host) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Version/4.0 Chrome/80.0 Mobile Safari/537.36";
    std::string language = "ja";
    std::string advertisingId = "00000000-0000-4000-8000-000000000000";
    bool adTrackingEnabled = true;
    std::set<std::string> installedPackages;
};

} // namespace host
