#pragma once

#include <string>
#include <vector>

struct MainSceneItemDTO;

// The items lying on the home screen, in insertion order. The list survives restarts as the JSON text of
// the player's mainSceneItems column.
class MainSceneItemData {
public:
    // A fixed underlying type: stored records keep types this build doesn't know.
    enum kType : int {
        kTypeNormal = 0, // the only kind counted against the stage's item_max
    };

    static MainSceneItemData* getInstance();

    virtual bool hasMainSceneItem(int tag);
    virtual bool hasMainSceneItem(kType type, int rId);
    virtual ~MainSceneItemData();

    void addMainSceneItem(const MainSceneItemDTO& item);
    void removeMainSceneItem(int tag);
    void clearMainSceneItemList();
    std::vector<MainSceneItemDTO> getMainSceneItemList() const;
    int getMainSceneItemNum() const;

    // A compact JSON array; every value a string, positions with six decimals, keys in byte order.
    std::string serializeMainSceneItemList() const;
    // Replaces the list. Stored text is outside input: anything unreadable is skipped with a log line.
    void parseMainSceneItemList(const std::string& text);

protected:
    MainSceneItemData();

    static MainSceneItemData* m_mySingleton;

private:
    std::vector<MainSceneItemDTO> items_;
};

// The record needs kType, and users of the list need the record: keep both reachable from either header.
#include "Data/MainSceneItemDTO.h"
