#include "engine/Ref.h"
#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefList.h"
#include "engine/RefMap.h"

#include "support/TestDirector.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using engine::AutoreleasePool;
using engine::Node;
using engine::Ref;

namespace {

// Counts its own destruction, so tests see exactly when the last reference went.
class Probe : public Ref {
public:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_;
};

class Gadget : public Node {
public:
    ENGINE_CREATE_FUNC(Gadget)
    static bool failInit;
    static int deaths;
    ~Gadget() override { ++deaths; }
    bool init() override { return Node::init() && !failInit; }
};
bool Gadget::failInit = false;
int Gadget::deaths = 0;

} // namespace

TEST(RefTest, CountsReferencesAndDiesWithTheLastOne) {
    int deaths = 0;
    Probe* probe = new Probe(&deaths);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->retain();
    EXPECT_EQ(probe->getReferenceCount(), 2u);
    probe->release();
    EXPECT_EQ(deaths, 0);
    probe->release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, IdsAreUniqueAndNeverZero) {
    int deaths = 0;
    std::set<unsigned int> ids;
    for (int i = 0; i < 100; ++i) {
        Probe* probe = new Probe(&deaths);
        EXPECT_NE(probe->getObjectId(), 0u);
        ids.insert(probe->getObjectId());
        probe->release();
    }
    EXPECT_EQ(ids.size(), 100u);
}

TEST(RefTest, PoolDropsItsReferenceAtTheEndOfTheFrame) {
    TestDirector director;
    int deaths = 0;
    Probe* kept = new Probe(&deaths);
    Probe* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(kept));

    director->step(1.0f / 30);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::getInstance()->contains(kept));
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefTest, CreateAutoreleasesAndAFailedInitFreesTheObject) {
    TestDirector director;
    Gadget* gadget = Gadget::create();
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(gadget));

    Gadget::failInit = true;
    EXPECT_EQ(Gadget::create(), nullptr);
    Gadget::failInit = false;
    EXPECT_EQ(Gadget::deaths, 1);

    director->step(1.0f / 30);
    EXPECT_EQ(Gadget::deaths, 2);
}

TEST(RefContainerTest, VectorRetainsOnInsertAndReleasesOnEraseAndDestruction) {
    int deaths = 0;
    Probe* a = new Probe(&deaths);
    Probe* b = new Probe(&deaths);
    {
        engine::RefList<Probe> list;
        list.pushBack(a);
        list.pushBack(b);
        list.pushBack(nullptr);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        a->release();
        b->release();
        EXPECT_EQ(deaths, 0);

        engine::RefList<Probe> copy = list;
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_TRUE(list.eraseObject(a));
        EXPECT_FALSE(list.eraseObject(a));
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(copy.getIndex(b), 1);
        EXPECT_EQ(copy.at(5), nullptr);
        copy.clear();
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(RefContainerTest, MapReleasesReplacedAndErasedValues) {
    int deaths = 0;
    engine::RefMap<std::string, Probe> byName;
    engine::RefMap<int, Probe> byNumber;
    Probe* first = new Probe(&deaths);
    Probe* second = new Probe(&deaths);
    byName.insert("heart", first);
    byNumber.insert(7, first);
    first->release();

    byName.insert("heart", second);
    second->release();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(byName.at("heart"), second);
    EXPECT_EQ(byName.at("missing"), nullptr);

    EXPECT_TRUE(byNumber.erase(7));
    EXPECT_FALSE(byNumber.erase(7));
    EXPECT_EQ(deaths, 1);
    byName.clear();
    EXPECT_EQ(deaths, 2);
}
