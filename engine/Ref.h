#pragma once

#include <new>

namespace engine {

// The reference-counted base of every engine object. An object starts with one reference held by its
// creator; `autorelease` hands that reference to the frame's pool, which drops it at the end of the frame
// unless someone retained the object meanwhile. Engine thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Puts the object in the current frame's pool; returns it for chaining.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return referenceCount_; }
    // Unique among the objects of the process, never 0.
    unsigned int getObjectId() const { return objectId_; }

    // How many Refs exist right now; tests use it to see what was freed.
    static long liveCount();

protected:
    Ref();

private:
    unsigned int referenceCount_ = 1;
    unsigned int objectId_ = 0;
};

} // namespace engine

// The usual creator: non-throwing allocation, init(), autorelease; null (and freed) when init fails.
#define ENGINE_CREATE_FUNC(Type)                                                                             \
    static Type* create() {                                                                                  \
        Type* object = new (std::nothrow) Type();                                                            \
        if (object && object->init()) {                                                                      \
            object->autorelease();                                                                           \
            return object;                                                                                   \
        }                                                                                                    \
        delete object;                                                                                       \
        return nullptr;                                                                                      \
    }
