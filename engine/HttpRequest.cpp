/*
 * Keeps the intrusive count that decides when a request deletes itself.
 */
#include "engine/HttpRequest.h"

#include "engine/Log.h"

namespace engine {

HttpRequest::HttpRequest() = default;

HttpRequest::~HttpRequest() = default;

void HttpRequest::retain() {
    references_.fetch_add(1, std::memory_order_relaxed);
}

void HttpRequest::release() {
    // fetch_sub returns the old count, so 1 means the last reference; acq_rel makes other threads'
    // earlier writes visible before the delete.
    const int before = references_.fetch_sub(1, std::memory_order_acq_rel);
    if (before == 1) {
        delete this;
    } else if (before <= 0) {
        ENGINE_LOG_FAILURE(); // released more often than retained
    }
}

int HttpRequest::getReferenceCount() const {
    return references_.load(std::memory_order_relaxed);
}

} // namespace engine
