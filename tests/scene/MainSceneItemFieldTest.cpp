/*
 * Plays the home screen's item field by touch, from saved records to awarded points. Records go
 * into the shared item list first, and building the scene then turns them into tagged nodes.
 * Pressing an item hides it, starts the heart there and queues its tag; the node and its record go
 * on the next frame, dragging sweeps up further items, and the release leads to one award for the
 * throw. Tests compare the nodes, the record list and the player's totals, and have to let frames
 * or time pass between these stages.
 */
#include "Data/GameData.h"
#include "Data/MainSceneItemData.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "Element/HeaderGauge.h"
#include "Element/Main/CharaSD.h"
#include "Element/Main/Heart.h"
#include "Element/Main/Item.h"
#include "Element/PtGet.h"
#include "Scene/BaseNode.h"
#include "Scene/MainScene.h"
#include "engine/Label.h"
#include "engine/LoadingBar.h"
#include "engine/ParticleSystem.h"
#include "engine/Text.h"
#include "support/HomeTables.h"
#include "support/SceneTest.h"

#include <cmath>

namespace {

// A tag of -1 marks a due item that has no place yet; the scene then gives it a free tag and a
// position, so x, y and z can stay 0.
MainSceneItemDTO record(int tag, int itemId, float x = 0, float y = 0, int z = 0) {
    MainSceneItemDTO dto;
    dto.tag = tag;
    dto.itemId = itemId;
    dto.x = x;
    dto.y = y;
    dto.ZOrder = z;
    return dto;
}

class MainSceneItemFieldTest : public SceneTest {
protected:
    MainScene* home = nullptr;
    // Fetched while the fixture is being constructed, before SetUp runs, whereas game stays null
    // until SetUp. The instance is shared, which is why enter empties it first.
    MainSceneItemData* items = MainSceneItemData::getInstance();
    GameData* game = nullptr;
    int afterTap = 0;
    int afterAward = 0;

    void prepareWorld() override {
        HomeTables::write(world);
        // The tests lean on these values: a care line on every third throw, 2 as the point rate in
        // a fever, and an interstitial at five collected items.
        world.stage({{"careWordInterval", "3"}});
        world.setting({{"fever_carePointRate", "2"}, {"interstitial_ad_inerval_num", "5"}});
    }

    void SetUp() override {
        SceneTest::SetUp();
        game = GameData::getInstance();
        // A fixed seed makes whatever is drawn from drand48 repeat from run to run, so a failing
        // placement can be reproduced.
        srand48(11);
    }

    // The home screen with these records on its field.
    void enter(const std::vector<MainSceneItemDTO>& records) {
        // The records must be in place before createScene, which builds the field from them. The
        // function returns void because the ASSERT macros need that.
        items->clearMainSceneItemList();
        for (const MainSceneItemDTO& dto : records) {
            items->addMainSceneItem(dto);
        }
        engine::Scene* outer = MainScene::createScene();
        ASSERT_NE(outer, nullptr);
        home = dynamic_cast<MainScene*>(outer->getChildren().at(0));
        runScene(outer);
        ASSERT_NE(home->getHeart(), nullptr);
        ASSERT_NE(home->getChara(), nullptr);
    }

    // Gives null when no child has the tag or the child is no Item, so tests also use it to ask
    // whether a node still exists.
    Item* item(int tag) const { return dynamic_cast<Item*>(home->getBaseNode()->getChildByTag(tag)); }

    // The item must exist. The returned touch id stays pressed until it is handed to release,
    // which lets a test move the finger or hold two touches.
    int press(int tag) { return driver.pressAt(item(tag)->getTouchArea()->getWorldCenter()); }

    // Taps the item and lets go at once; the award comes with the end of the heart's release.
    void throwAt(int tag) {
        release(press(tag));
        runFor(0.6);
    }

    const PlayerEntity& player() const { return game->getPlayerInfo(); }

    // The total is reset on entry, so calls don't add up. Matching is by part of the path:
    // "hart_get.plist" does not also find "hart_get2.plist", because the names differ before the
    // dot.
    int particlesOf(const std::string& file, int& total) const {
        int count = 0;
        total = 0;
        for (engine::Node* child : home->getBaseNode()->getChildren()) {
            auto* particles = dynamic_cast<engine::ParticleSystem*>(child);
            if (particles && particles->getFile().find(file) != std::string::npos) {
                ++count;
                total += particles->getTotalParticles();
            }
        }
        return count;
    }
};

class MainSceneItemFieldTutorialTest : public MainSceneItemFieldTest {
protected:
    void SetUp() override {
        // Written before the base SetUp so that the set-up already finds the player inside the
        // tutorial.
        SceneTest::player["tutorialPhase"] = "1";
        MainSceneItemFieldTest::SetUp();
    }
};

TEST_F(MainSceneItemFieldTest, FieldRectanglesAndLayers) {
    enter({});
    EXPECT_EQ(home->getBlockedRect(), engine::Rect(20, 300, 250, 150));
    EXPECT_EQ(home->getCharaRect(), engine::Rect(200, 515, 240, 350));
    // The last two numbers are width and height: the area runs from x 50 to 590 and y 300 to 806,
    // and both rectangles above cut into it.
    EXPECT_EQ(home->getDropArea(), engine::Rect(50, 300, 540, 506));
    struct Case {
        MainScene::kZOrder layer;
        int z;
    };
    for (const Case& c : {Case{MainScene::kZOrderBG, 1}, Case{MainScene::kZOrderChara, 1239},
                          Case{MainScene::kZOrderHeart, 1248}, Case{MainScene::kZOrderTutorialArrow, 1253}}) {
        EXPECT_EQ(MainScene::getZorder(c.layer), c.z);
    }
    EXPECT_EQ(home->getHeart()->getLocalZOrder(), 1248);
    EXPECT_EQ(home->getChara()->getLocalZOrder(), 1239);
    EXPECT_EQ(home->getHeartGetEffect()->getPosition(), engine::Vec2(320, 615));
    EXPECT_FALSE(home->getHeartGetEffect()->isVisible());
}

TEST_F(MainSceneItemFieldTest, SavedFieldIsRebuiltExactlyAndDueItemsGetAPlace) {
    // Five kinds of luck in one list: two placed items, a due one, a placed one whose id has no
    // row, and a due one without a row. The fourth keeps its record but gets no node, and the last
    // loses its record too.
    enter({record(1003, 2, 100, 700, 400), record(1000, 1, 500, 350, 50), record(-1, 3),
           record(1005, 99, 300, 400, 9), record(-1, 99)});
    struct Placed {
        int tag;
        int itemId;
        engine::Vec2 at;
        int z;
    };
    for (const Placed& p : {Placed{1003, 2, {100, 700}, 400}, Placed{1000, 1, {500, 350}, 50}}) {
        ASSERT_NE(item(p.tag), nullptr) << p.tag;
        EXPECT_EQ(item(p.tag)->getItemEntity().itemId, p.itemId);
        EXPECT_EQ(item(p.tag)->getPosition(), p.at);
        // Saved z values are taken as they are. The rule for new items, y + 2 - 300, would have
        // given 402 and 52 here instead of 400 and 50.
        EXPECT_EQ(item(p.tag)->getLocalZOrder(), p.z);
        EXPECT_FLOAT_EQ(item(p.tag)->getScale(), 0.4f);
        EXPECT_EQ(item(p.tag)->getPicturePath(),
                  "csb/lirra/material/item/item_0" + std::to_string(p.itemId) + ".png");
    }
    EXPECT_EQ(item(1005), nullptr) << "a placed record whose row is gone gets no node";
    // The due item of item 3 took the first free tag; the due item without a row was dropped.
    const auto list = items->getMainSceneItemList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2].tag, 1005);
    EXPECT_EQ(list[3].tag, 1001);
    EXPECT_EQ(list[3].itemId, 3);
    ASSERT_NE(item(1001), nullptr);
    EXPECT_EQ(item(1001)->getPosition(), engine::Vec2(list[3].x, list[3].y));
    EXPECT_EQ(item(1001)->getLocalZOrder(), static_cast<int>(list[3].y + 2 - 300));
}

TEST_F(MainSceneItemFieldTest, NewItemsAvoidTheRectanglesAndEachOtherUntilTheFieldIsFull) {
    enter({});
    ItemEntity entity;
    game->getItemEntityById(1, entity);
    // Taken once, since nothing in the loop moves the heart.
    const engine::Rect heartBox = home->getHeart()->getWrapNode()->getBoundingBox();
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const auto before = items->getMainSceneItemList();
        // The call passes position (0, 0), which lies outside the drop area, so the place and the
        // tag found in the new record are the scene's own choice.
        home->deployItem(entity, engine::Vec2(0, 0), 0, -1, 0);
        const MainSceneItemDTO placed = items->getMainSceneItemList().back();
        const engine::Vec2 at(placed.x, placed.y);
        EXPECT_EQ(placed.tag, 1000 + i);
        EXPECT_EQ(placed.x, std::floor(placed.x));
        EXPECT_EQ(placed.y, std::floor(placed.y));
        EXPECT_TRUE(home->getDropArea().containsPoint(at));
        EXPECT_FALSE(home->getCharaRect().containsPoint(at)) << "the character's centre is never taken";
        EXPECT_FALSE(home->getBlockedRect().containsPoint(at));
        EXPECT_FALSE(heartBox.containsPoint(at));
        EXPECT_EQ(placed.ZOrder, static_cast<int>(placed.y + 2 - 300));
        if (i < 3) {
            // A nearly empty field always has room: no overlap with the items before.
            for (const MainSceneItemDTO& other : before) {
                // Being more than 100 apart on one axis is enough: (200, 400) and (210, 520) don't
                // overlap, as y differs by 120.
                EXPECT_TRUE(std::fabs(other.x - placed.x) > 100 || std::fabs(other.y - placed.y) > 100);
            }
        }
    }
    // When space runs out the distance between items is what gives way. The drop area, character,
    // blocked and heart checks above hold for all forty.
    EXPECT_EQ(items->getMainSceneItemNum(), 40) << "a crowded field still takes every new item";
}

TEST_F(MainSceneItemFieldTest, TappedItemStartsTheHeartAndAThrowAwardsItsPoints) {
    enter({record(1000, 1, 100, 700, 400)});
    const int id = press(1000);
    EXPECT_FALSE(item(1000)->isVisible());
    EXPECT_TRUE(home->getHeart()->isActive());
    EXPECT_EQ(home->getHeart()->getWrapNode()->getPosition(), engine::Vec2(100, 700));
    EXPECT_EQ(effectsPlayed("se_item"), 1);
    // The press queues the tag instead of deleting the node at once; the item is hidden meanwhile,
    // and the next frame clears node, record and queue together.
    EXPECT_EQ(home->getRemovalQueue(), std::vector<int>{1000});
    frames(1);
    EXPECT_EQ(item(1000), nullptr) << "removed on the next frame";
    EXPECT_EQ(items->getMainSceneItemNum(), 0);
    EXPECT_TRUE(home->getRemovalQueue().empty());

    release(id);
    runFor(0.6);
    EXPECT_EQ(player().carePoint, 10) << "7 at 1.5 is 10.5, truncated";
    EXPECT_EQ(player().careCount, 1);
    EXPECT_EQ(player().totalCareCount, 1);
    EXPECT_TRUE(PlayerItemDAO::getInstance()->hasRecord(1));
    EXPECT_TRUE(home->getCollectedItems().empty());
    EXPECT_FLOAT_EQ(home->getHeaderGauge()->getLoadingBar()->getPercent(), 1);
    PtGet* points = nullptr;
    for (engine::Node* child : home->getBaseNode()->getChildren()) {
        // Hidden PtGet nodes are passed over; if several are visible, the last one in child order
        // wins.
        points = dynamic_cast<PtGet*>(child) && child->isVisible() ? dynamic_cast<PtGet*>(child) : points;
    }
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->getTextNumbr()->getString(), "+10");
    EXPECT_EQ(points->getPosition(), engine::Vec2(320, 970));

    // The heart-get effect: the heart is back at rest and the particles follow its size (0.3 at half size).
    EXPECT_TRUE(home->getHeartGetEffect()->isVisible());
    EXPECT_FALSE(home->getHeart()->getWrapNode()->isVisible());
    EXPECT_FLOAT_EQ(home->getHeart()->getWrapNode()->getScale(), 0.5f);
    int total = 0;
    EXPECT_EQ(particlesOf("hart_get.plist", total), 1);
    EXPECT_EQ(total, 17) << "60 x (0.5 x 1.4 - 0.4) in single precision is just under 18";
    EXPECT_EQ(particlesOf("hart_get2.plist", total), 1);
    EXPECT_EQ(total, 11);
    runFor(0.6);
    EXPECT_FALSE(home->getHeartGetEffect()->isVisible());
    EXPECT_EQ(game->interstitialItemCount, 1);
}

// Collected items count toward the interstitial, which waits for the heart-get effect and never comes
// when the stage story is next.
TEST_F(MainSceneItemFieldTest, InterstitialAfterTheEffectUnlessTheStoryIsNext) {
    struct Case {
        const char* carePoint;
        bool shown;
    };
    // The item is worth 10 points, which filled 1 percent of the gauge in the test above, so the
    // stage is full at 1000. Starting from 995 gives 1005 and brings the story, while 10 does not.
    for (const Case& c : {Case{"0", true}, Case{"995", false}}) {
        SCOPED_TRACE(c.carePoint);
        PlayerEntity next = game->getPlayerInfo();
        next.carePoint = std::atoll(c.carePoint);
        game->setPlayerInfo(next);
        game->interstitialDue = true;
        // One below the interval of 5, so the single item collected here reaches it. Showing the
        // interstitial resets the count; when the story takes its place the count stays at 5.
        game->interstitialItemCount = 4;
        enter({record(1000, 1, 100, 700, 400)});
        throwAt(1000);
        EXPECT_EQ(home->getBaseNode()->getChildByName("CSPopupInterstitialAd"), nullptr)
            << "not before the effect";
        runFor(0.6);
        EXPECT_EQ(home->getBaseNode()->getChildByName("CSPopupInterstitialAd") != nullptr, c.shown);
        EXPECT_EQ(game->interstitialItemCount, c.shown ? 0 : 5);
    }
}

TEST_F(MainSceneItemFieldTest, OneMoveSweepsTheFirstItemUnderTheHeartInListOrder) {
    enter({record(1000, 1, 100, 700, 400), record(1001, 2, 420, 330, 30), record(1002, 3, 400, 320, 20)});
    const int id = press(1000);
    runFor(0.4);
    // Both items lie in the heart's box (112 x 92 around the finger plus a third of 184).
    driver.moveTo(id, engine::Vec2(410, 325 - 184.0f / 3));
    EXPECT_EQ(home->getRemovalQueue(), std::vector<int>{1001});
    EXPECT_TRUE(item(1001)->isVisible()) << "a swept item stays until the next frame";
    EXPECT_FLOAT_EQ(home->getHeart()->getWrapNode()->getScale(), 0.55f);
    frames(1);
    // A shift of a single point is enough to trigger the next sweep; the heart still covers the
    // remaining item.
    driver.moveTo(id, engine::Vec2(411, 325 - 184.0f / 3));
    EXPECT_EQ(home->getRemovalQueue(), std::vector<int>{1002});
    EXPECT_FLOAT_EQ(home->getHeart()->getWrapNode()->getScale(), 0.6f);
    driver.moveTo(id, engine::Vec2(412, 325 - 184.0f / 3));
    EXPECT_EQ(home->getRemovalQueue().size(), 1u) << "nothing left to sweep";
    release(id);
    runFor(0.6);
    EXPECT_EQ(player().carePoint, 10 + 15 + 30);
    EXPECT_EQ(player().totalCareCount, 1) << "once per throw, not per item";
    EXPECT_EQ(effectsPlayed("se_item"), 3);
    int total = 0;
    particlesOf("hart_get.plist", total);
    // Added up in two float steps, as the heart grows by 0.05 for each swept item, so that
    // rounding matches. 0.6 x 1.4 - 0.4 is 0.44, and 60 times that truncates to 26.
    float scale = 0.5f;
    scale += 0.05f;
    scale += 0.05f;
    EXPECT_EQ(total, static_cast<int>(60 * (scale * 1.4f - 0.4f)));
}

TEST_F(MainSceneItemFieldTest, ASecondTapWhileTheHeartIsOutIsIgnored) {
    enter({record(1000, 1, 100, 700, 400), record(1001, 2, 500, 350, 50)});
    const int first = press(1000);
    frames(1);
    const int second = press(1001);
    EXPECT_TRUE(item(1001)->isVisible());
    // The second press collects nothing, so its item keeps its node and the award stays at the
    // first item's 10.
    EXPECT_EQ(home->getCollectedItems().size(), 1u);
    release(second);
    release(first);
    runFor(0.6);
    EXPECT_EQ(player().carePoint, 10);
    EXPECT_NE(item(1001), nullptr);
}

TEST_F(MainSceneItemFieldTutorialTest, BeforeTheTutorialEndsASecondTapRestartsTheHeartThere) {
    enter({record(1000, 1, 100, 700, 400), record(1001, 2, 500, 350, 50)});
    home->setAfterTapHook([this] { ++afterTap; });
    home->setAfterAwardHook([this] { ++afterAward; });
    const int first = press(1000);
    frames(1);
    const int second = press(1001);
    EXPECT_FALSE(item(1001)->isVisible());
    EXPECT_EQ(home->getHeart()->getWrapNode()->getPosition(), engine::Vec2(500, 350));
    EXPECT_EQ(afterTap, 1) << "the tap hook fires once";
    release(second);
    release(first);
    runFor(0.6);
    // Both items go into one award, 10 + 15, even though two fingers are lifted; the award hook
    // therefore fires once.
    EXPECT_EQ(player().carePoint, 25);
    EXPECT_EQ(afterAward, 1);
}

TEST_F(MainSceneItemFieldTest, FeverRateGoesWithTheCollectionAndTheCareCountWithTheAward) {
    struct Case {
        bool feverAtTap;
        bool feverAtAward;
        int64_t points;
        int careCount;
    };
    // Points are per throw and fixed at the tap: 7 x 2 = 14 in a fever, otherwise 7 x 1.5
    // truncated to 10. The care count is a running total that rises when the award falls outside a
    // fever, so it goes 1, 1, 1, 2.
    const Case cases[] = {
        {true, false, 14, 1}, {false, true, 10, 1}, {true, true, 14, 1}, {false, false, 10, 2}};
    // Below the character, whose touch area takes what lies under it.
    std::vector<MainSceneItemDTO> field;
    for (int i = 0; i < 4; ++i) {
        // The x values are 80, 230, 380 and 530. The first two lie in the blocked rectangle, which
        // restricts new places and not saved ones.
        field.push_back(record(1000 + i, 1, 80.0f + 150 * i, 380, 80));
    }
    enter(field);
    int64_t carePoint = 0;
    int tag = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(tag);
        game->feverRunning = c.feverAtTap;
        const int id = press(tag++);
        game->feverRunning = c.feverAtAward;
        release(id);
        runFor(0.6);
        carePoint += c.points;
        EXPECT_EQ(player().carePoint, carePoint);
        EXPECT_EQ(player().careCount, c.careCount);
    }
    // The game data is a shared instance, so the flag is put back before the test ends.
    game->feverRunning = false;
}

TEST_F(MainSceneItemFieldTest, EveryThirdThrowOutsideAFeverShowsTheCareLine) {
    std::vector<MainSceneItemDTO> field;
    for (int i = 0; i < 4; ++i) {
        field.push_back(record(1000 + i, 2, 80.0f + 150 * i, 380, 80));
    }
    enter(field);
    const bool expected[] = {false, false, true, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        throwAt(1000 + i);
        EXPECT_EQ(home->getChara()->getSpeechNode()->isVisible(), expected[i]);
        if (expected[i]) {
            EXPECT_EQ(home->getChara()->getSpeechTextNode()->getString(), "care line");
        }
        // Gives the care line time to disappear; otherwise the third throw's line could still be
        // showing when the fourth is checked.
        runFor(3);
    }
    // The count starts over at the third throw, so four throws leave 1 and not 4.
    EXPECT_EQ(player().careCount, 1);
}

TEST_F(MainSceneItemFieldTest, FeverItemsComeWhileTheFieldHasRoomAndTagsRunOutAt1100) {
    enter({});
    game->updateAvailableItemEntityList(); // the scene's first second does this
    // Twelve calls against a limit of ten, so the last ones have to leave the field unchanged.
    for (int i = 0; i < 12; ++i) {
        home->feverItemTimer(1);
    }
    EXPECT_EQ(items->getMainSceneItemNum(), 10) << "the stage's item_max";
    for (const MainSceneItemDTO& dto : items->getMainSceneItemList()) {
        EXPECT_NE(item(dto.tag), nullptr);
    }

    items->clearMainSceneItemList();
    // Takes all hundred tags from 1000 to 1099. The lookup then returns 1100, one past the range,
    // and logs it; the log is cleared first so that an earlier line can't satisfy the check.
    for (int tag = 1000; tag <= 1099; ++tag) {
        items->addMainSceneItem(record(tag, 1));
    }
    log.clear();
    EXPECT_EQ(home->getUnUseItemTag(), 1100);
    EXPECT_TRUE(log.contains("getUnUseItemTag")) << "the failure line names the function";
    // Opens a single gap in the middle, which shows that the search finds freed tags and does not
    // simply count upward from the highest.
    items->removeMainSceneItem(1042);
    EXPECT_EQ(home->getUnUseItemTag(), 1042);
}

} // namespace
