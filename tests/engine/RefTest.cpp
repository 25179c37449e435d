/*
 * Exercises reference counting through a probe class that counts its own live instances. create()
 * leaves a new object with one reference held by the autorelease pool, and frames(1) ends a frame
 * so that the pool lets go. What is still alive afterwards is held by an explicit retain(), a
 * RefList or a RefMap. The tests therefore build objects, end a frame, and then read the live
 * count or the reference count.
 */
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefList.h"
#include "engine/RefMap.h"
#include "support/EngineTest.h"

#include <set>
#include <string>

namespace {

// Counts live instances, so tests can see exactly when an object is freed.
class Probe : public engine::Ref {
public:
    static int alive;
    static bool failInit;
    ENGINE_CREATE_FUNC(Probe)
    bool init() { return !failInit; }
    ~Probe() override { --alive; }

private:
    // Counts before init() runs, so an object whose init() fails is counted too and its destructor
    // brings the total back to zero.
    Probe() { ++alive; }
};
int Probe::alive = 0;
bool Probe::failInit = false;

class RefTest : public EngineTest {
protected:
    void SetUp() override {
        // Both statics outlive a test, so a forced init failure or a leaked probe would otherwise
        // spill into the next one.
        Probe::alive = 0;
        Probe::failInit = false;
    }
};

TEST_F(RefTest, IdsAreUniqueAndNeverZero) {
    std::set<unsigned int> ids;
    for (int i = 0; i < 100; ++i) {
        Probe* probe = Probe::create();
        EXPECT_NE(probe->getObjectId(), 0u);
        ids.insert(probe->getObjectId());
    }
    EXPECT_EQ(ids.size(), 100u);
}

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheFrameEnds) {
    Probe* kept = Probe::create();
    Probe::create();
    // One reference from the pool plus this one makes two; ending the frame takes the pool's away.
    kept->retain();
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    EXPECT_EQ(Probe::alive, 2);

    frames(1);
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(RefTest, CreateFreesTheObjectAndAnswersNullWhenInitFails) {
    Probe::failInit = true;
    size_t pooled = engine::AutoreleasePool::getInstance()->size();
    EXPECT_EQ(Probe::create(), nullptr);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(engine::AutoreleasePool::getInstance()->size(), pooled);
}

TEST_F(RefTest, ListHoldsAReferenceToEachItem) {
    {
        engine::RefList<Probe> list;
        Probe* a = Probe::create();
        Probe* b = Probe::create();
        list.pushBack(a);
        list.pushBack(b);
        list.insert(0, b); // the same object twice holds two references
        frames(1);
        EXPECT_EQ(Probe::alive, 2);
        EXPECT_EQ(list.getIndex(a), 1);
        // Only the first match goes: b, a, b becomes a, b, which puts a at index 0 for the erase
        // below.
        EXPECT_TRUE(list.eraseObject(b));
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(Probe::alive, 2);
        list.erase(0); // a
        EXPECT_EQ(Probe::alive, 1);

        // The copy takes its own reference to b, so clearing the source list frees nothing.
        engine::RefList<Probe> copy = list;
        list.clear();
        EXPECT_EQ(Probe::alive, 1);
        EXPECT_EQ(copy.front(), b);
    }
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(RefTest, MapHoldsAReferenceAndReleasesOnReplaceEraseAndDestroy) {
    {
        engine::RefMap<std::string, Probe> byName;
        engine::RefMap<int, Probe> byKey;
        Probe* first = Probe::create();
        Probe* second = Probe::create();
        byName.insert("btn_01", first);
        byKey.insert(7, first);
        byKey.insert(8, second);
        frames(1);
        EXPECT_EQ(first->getReferenceCount(), 2u);

        byName.insert("btn_01", second); // replacing drops the old value
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(byName.at("btn_01"), second);
        EXPECT_EQ(byName.at("missing"), nullptr);

        EXPECT_TRUE(byKey.erase(7));
        EXPECT_FALSE(byKey.erase(7));
        // byName already let go of first, so erasing key 7 dropped its last reference.
        EXPECT_EQ(Probe::alive, 1);
        byKey.clear();
        EXPECT_EQ(second->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Probe::alive, 0);
}

} // namespace
