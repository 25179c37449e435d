#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<unsigned int> nextObjectId{1};
std::atomic<long> liveRefs{0};

unsigned int takeObjectId() {
    unsigned int id = nextObjectId.fetch_add(1);
    // After wrapping around, 0 is skipped: callers treat 0 as "no object".
    while (id == 0) {
        id = nextObjectId.fetch_add(1);
    }
    return id;
}
} // namespace

Ref::Ref() : objectId_(takeObjectId()) {
    ++liveRefs;
}

Ref::~Ref() {
    --liveRefs;
}

void Ref::retain() {
    if (referenceCount_ == 0) {
        ENGINE_LOG_FAILURE();
        return;
    }
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        ENGINE_LOG_FAILURE();
        return;
    }
    --referenceCount_;
    if (referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::liveCount() {
    return liveRefs.load();
}

} // namespace engine
