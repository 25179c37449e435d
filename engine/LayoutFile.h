#pragma once

#include "engine/NodeDescription.h"
#include "engine/Timeline.h"

#include <memory>
#include <string>

namespace engine {

// A parsed layout file: this build's own JSON layout description (assets/README.md), a node tree and its
// timeline. Layout files keep the ".csb" names the game loads, but a real editor file is binary and is
// refused, as is anything else that isn't the format.
class LayoutFile {
public:
    static constexpr const char* kFormat = "lirra-layout";
    static constexpr int kVersion = 1;

    // Null and one log line naming the source when the text is not a valid layout description.
    static std::shared_ptr<const LayoutFile> parse(const std::string& bytes, const std::string& source);

    const NodeDescription& root() const { return root_; }
    const Timeline& timeline() const { return timeline_; }
    const std::string& source() const { return source_; }

private:
    NodeDescription root_;
    Timeline timeline_;
    std::string source_;
};

} // namespace engine
