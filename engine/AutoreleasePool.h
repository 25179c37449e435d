#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference per autorelease call until the Director drains it at the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }
    // Releases every held reference, including those added by destructors during the drain.
    void clear();

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

} // namespace engine
