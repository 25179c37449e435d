#pragma once

#include "engine/Widget.h"

#include <memory>
#include <string>

namespace engine {

// A bar picture shown up to a percentage of its width, from the left or from the right. Its size is the
// picture's (the given size when it has no picture).
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    ENGINE_CREATE_FUNC(LoadingBar)
    static LoadingBar* create(const std::string& name, float percent = 0);
    static LoadingBar* create(const std::string& name, TextureResType type, float percent = 0);
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getPictureName() const { return pictureName_; }
    // Kept within 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setContentSize(const Size& size) override;

    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "LoadingBar"; }

protected:
    LoadingBar() = default;
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void fitSize();
    std::shared_ptr<SpriteFrame> frame_;
    std::string pictureName_;
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
    Size customSize_;
};

} // namespace engine
