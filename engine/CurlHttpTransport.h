#pragma once

#include "engine/HttpTransport.h"

namespace engine {

// Transfers through libcurl: http and https only (redirects too), TLS peer and host names verified.
class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();
    Outcome perform(const Transfer& transfer) override;
};

} // namespace engine
