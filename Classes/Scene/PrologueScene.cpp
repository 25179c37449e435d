/*
 * Plays the opening timeline stretch by stretch and then hands over to the next screen. initUI
 * loads the layout and its timeline and starts playStep(0); each stretch's last-frame callback
 * calls playStep with the next index, and an index past the table ends in moveScene. The base
 * passes that on to onMoveScene, which builds the target screen and wraps it in a curtain. A tap
 * from the album takes the same way out, and the base's pending flag drops whichever request comes
 * second.
 */
#include "Scene/PrologueScene.h"

#include "Framework/SoundManager.h"
#include "Scene/AlbumStoryScene.h"
#include "Scene/BaseNode.h"
#include "Scene/StoryScene.h"
#include "Transition/TransitionSceneLirra.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/TimelineAction.h"
#include "engine/Widget.h"

#include <new>

namespace {

// The stretches of the opening timeline; each starts when the one before reaches its last frame.
struct Stretch {
    int first;
    int last;
    const char* sound;
};

// Ranges must follow on without a gap, 490 then 491, or frames are skipped or shown twice.
const Stretch kStretches[] = {
    {41, 490, nullptr},
    {491, 524, "glass-crack1"},
    {525, 534, "glass-crack1"},
    {535, 635, "glass-break1"},
};

} // namespace

engine::Scene* PrologueScene::createScene(bool fromAlbum) {
    engine::Scene* scene = engine::Scene::create();
    PrologueScene* screen = create(fromAlbum);
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

PrologueScene* PrologueScene::create(bool fromAlbum) {
    PrologueScene* screen = new (std::nothrow) PrologueScene();
    if (screen && screen->init()) {
        screen->autorelease();
        // The UI is built after init has succeeded; a layout that cannot be loaded does not make
        // create fail.
        screen->initUI(fromAlbum);
        return screen;
    }
    delete screen;
    return nullptr;
}

bool PrologueScene::init() {
    return SceneVani::init();
}

void PrologueScene::initUI(bool fromAlbum) {
    this->fromAlbum = fromAlbum;
    if (!baseNode) {
        ENGINE_LOG_FAILURE();
        return;
    }
    if (engine::Node* layout = engine::LayoutLoader::createNode(kLayout)) {
        layout->setTag(kLayoutTag);
        baseNode->addChild(layout, 1);
        timeline = engine::LayoutLoader::createTimeline(kLayout);
        if (timeline) {
            layout->runAction(timeline);
        }
    }
    baseNode->addMask();
    playStep(0);

    if (fromAlbum) {
        engine::Widget* skip = engine::Widget::create();
        skip->setContentSize(baseNode->getContentSize());
        skip->setAnchorPoint(engine::Vec2(0, 0));
        skip->setPosition(engine::Vec2(0, 0));
        skip->setTouchEnabled(true);
        skip->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) {
                moveScene(kSceneTypeAlbumStory);
            }
        });
        // Order 2 puts the tap area above the layout, which sits at 1.
        baseNode->addChild(skip, 2);
    }
}

void PrologueScene::playStep(std::size_t step) {
    // The table has four entries, so the callback of step 3 asks for step 4 and lands here.
    if (step >= sizeof(kStretches) / sizeof(kStretches[0])) {
        moveScene(fromAlbum ? kSceneTypeAlbumStory : kSceneTypeStory);
        return;
    }
    if (!timeline) {
        // Without the animation the opening still has to lead on.
        playStep(sizeof(kStretches) / sizeof(kStretches[0]));
        return;
    }
    const Stretch& stretch = kStretches[step];
    if (stretch.sound) {
        soundManager->playEffect(stretch.sound, 1.0f, 1.0f);
    }
    timeline->gotoFrameAndPlay(stretch.first, stretch.last, false);
    // step is captured by value, so the callback of step 0 plays step 1 whatever has happened
    // since.
    timeline->setLastFrameCallFunc([this, step] { playStep(step + 1); });
}

void PrologueScene::onEnter() {
    SceneVani::onEnter();
    soundManager->playBackgroundMusic(kMusic, false);
}

void PrologueScene::onExit() {
    SceneVani::onExit();
}

void PrologueScene::onMoveScene(long code) {
    engine::Scene* next = nullptr;
    switch (code) {
    case kSceneTypeStory:
        next = StoryScene::createScene();
        break;
    case kSceneTypeAlbumStory:
        next = AlbumStoryScene::createScene();
        break;
    default:
        engine::Log::assertLine(__FILE__, "onMoveScene", 72);
        return;
    }
    TransitionSceneLirra* curtain =
        next ? TransitionSceneLirra::create(next, TransitionSceneLirra::kTypeBlack, 0) : nullptr;
    // One check covers both failures, because a null next leaves curtain null as well.
    if (!curtain) {
        ENGINE_LOG_FAILURE();
        return;
    }
    engine::Director::getInstance()->replaceScene(curtain);
}
