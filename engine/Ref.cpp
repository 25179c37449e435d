/*
 * Gives objects their ids from one shared atomic counter and ends their lives by reference count.
 * The release that brings the count to zero deletes the object, so a caller mustn't use it
 * afterwards.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<unsigned int> nextObjectId{1};
}

Ref::Ref() : objectId_(nextObjectId.fetch_add(1)) {
    if (objectId_ == 0) {
        // Wrapped after four billion objects: skip 0, which means "no object".
        objectId_ = nextObjectId.fetch_add(1);
    }
}

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    // A release at zero is logged and otherwise ignored.
    if (referenceCount_ == 0) {
        ENGINE_LOG_FAILURE();
        return;
    }
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

} // namespace engine
