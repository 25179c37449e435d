#pragma once

#include <new>

namespace engine {

// Reference-counted base of every engine object. A new object holds one reference; `autorelease` hands
// that reference to the pool, which drops it at the end of the frame. Ids are unique for the process and
// never 0, so code can compare objects by id after they have gone.
class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }
    unsigned int getObjectId() const { return objectId_; }

    virtual ~Ref();

protected:
    Ref();

private:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    unsigned int referenceCount_ = 1;
    unsigned int objectId_;
};

} // namespace engine

// The usual factory: non-throwing allocation, init(), autorelease; null (and the object freed) when init
// fails.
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
