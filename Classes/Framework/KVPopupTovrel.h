#pragma once

#include "Framework/TovrelInfo.h"

#include <vector>

// Shows the kept cross-promotion campaigns once per run, one after another, in the host's two-button
// dialog: the campaign that ends soonest first.
class KVPopupTovrel {
public:
    virtual ~KVPopupTovrel() = default;

    // False when the campaigns were already shown this run or none is kept.
    static bool showIfNeeded();
    // The next queued campaign; nothing when the queue is empty.
    static void show();
    // The dialog's answer: 1 opens the campaign's page, then 0 and 1 go on with the next campaign.
    static void onAnswer(const TovrelInfo& info, int button);
    // Only web pages leave the app.
    static bool isOpenableUrl(const std::string& url);

    static std::vector<TovrelInfo>& queue();
};
