/*
 * Declares the story icon; the two-argument create is the plain one followed by both setters,
 * which can also be called later to update it.
 */
#pragma once

#include "Data/StageGroup.h"
#include "DataModel/DAO/Player/PlayerCharaDTO.h"
#include "engine/Node.h"

namespace engine {
class Text;
}

// A story's icon with its route number and cleared state.
class IconStory : public engine::Node {
public:
    // Supplies the create() without arguments that the overload below builds on.
    ENGINE_CREATE_FUNC(IconStory)
    static IconStory* create(StageGroup group, StageClearedType cleared);
    bool init() override;

    virtual engine::Text* getIconText() const { return iconText; }
    virtual void setIconText(engine::Text* text) { iconText = text; }

    void setStoryStage(StageGroup group);
    void setClearedType(StageClearedType cleared);

    engine::Node* getCsbNode() const { return csbNode; }

protected:
    IconStory() = default;

    engine::Node* csbNode = nullptr;
    // A node inside csbNode's tree, not retained here; init fails without it.
    engine::Text* iconText = nullptr;
};
