/*
 * Shows the fever overlay on top of the field and lets touches through once its entry has played.
 * init loads the layout hidden, updateChara puts in the character's pictures, and playAnimation
 * shows it and goes from the entry to the loop. updateChara should come before playAnimation, or
 * the entry starts with the earlier pictures.
 */
#include "Element/Main/MainFever.h"

#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"
#include "engine/Widget.h"

#include <string>

bool MainFever::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kLayoutFile);
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    setContentSize(csbNode->getContentSize());
    csbNode->setVisible(false);
    return true;
}

void MainFever::updateChara(const CharaDTO& chara) {
    // Three images fill six sprites, since each one appears twice in the layout. The strings are
    // built here, so the loop works on finished paths.
    const struct {
        const char* path;
        std::string texture;
    } pictures[] = {
        {"chara_popup_name_base_02", kNameBaseFolder + chara.image_name_base},
        {"Panel/chara_popup_name_base_01", kNameBaseFolder + chara.image_name_base},
        {"Panel/chara_popup_01", kZoomFolder + chara.image_zoom},
        {"Panel/chara_popup_02", kZoomFolder + chara.image_zoom},
        {"fever_01", kFeverTitleFolder + chara.image_feverTitle},
        {"fever_02", kFeverTitleFolder + chara.image_feverTitle},
    };
    for (const auto& picture : pictures) {
        // A sprite the layout lacks is skipped and the others are still updated.
        if (auto* sprite = csbNode->getChildByPath<engine::Sprite>(picture.path)) {
            sprite->setTexture(picture.texture);
        }
    }
}

void MainFever::playAnimation(std::function<void()> done) {
    if (engine::TimelineAction* held = engine::LayoutLoader::createTimeline(kLayoutFile)) {
        csbNode->runAction(held);
        held->gotoFrameAndPause(held->getAnimationInfo("in").start);
    }
    // Shown only after the first entry frame is set, so the overlay doesn't flash up in its
    // resting pose.
    csbNode->setVisible(true);
    scheduleOnce(
        [this, done](float) {
            engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kLayoutFile);
            if (!timeline) {
                return;
            }
            csbNode->runAction(timeline);
            timeline->play("in", false);
            timeline->setLastFrameCallFunc([this, timeline, done] {
                // The same timeline carries on, so the loop follows the entry without a gap.
                timeline->play("loop", true);
                for (const char* panel : {"mask", "Panel", "Panel_2", "Panel_2_0"}) {
                    if (auto* widget = csbNode->getChildByPath<engine::Widget>(std::string("//") + panel)) {
                        // Without this the full-screen panels could keep the field below from
                        // hearing touches, so it comes before done.
                        widget->setSwallowTouches(false);
                    }
                }
                if (done) {
                    done();
                }
            });
        },
        0, kScheduleDelayFeverAnimation);
}

// Ends the loop and hides the overlay but keeps the layout and its pictures, so it can be played
// again without another init.
void MainFever::stopAnimation() {
    csbNode->stopAllActions();
    csbNode->setVisible(false);
}
