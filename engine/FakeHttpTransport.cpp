/*
 * Answers transfers from scripted replies and records each one. perform looks for the exact URL,
 * then for the longest matching prefix, and takes the reply under the mutex. The delay and the
 * building of the outcome come after the lock is released, so a slow reply doesn't hold up other
 * threads.
 */
#include "engine/FakeHttpTransport.h"

#include <chrono>
#include <thread>

namespace engine {

void FakeHttpTransport::addReply(const std::string& url, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[url].push_back(std::move(reply));
}

std::vector<HttpTransport::Transfer> FakeHttpTransport::transfers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return transfers_;
}

size_t FakeHttpTransport::transferCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return transfers_.size();
}

HttpTransport::Outcome FakeHttpTransport::perform(const Transfer& transfer) {
    Reply reply;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the lookup, so a transfer without a script is counted too.
        transfers_.push_back(transfer);
        auto it = replies_.find(transfer.url);
        if (it == replies_.end()) {
            // The longest matching prefix decides.
            size_t best = 0;
            for (auto candidate = replies_.begin(); candidate != replies_.end(); ++candidate) {
                const std::string& key = candidate->first;
                // The key without its star is the prefix. With prefixes ab and abc, the URL abcd
                // matches both and length 3 wins over 2. A lone star has length 0, which >= still
                // accepts.
                if (!key.empty() && key.back() == '*' && key.size() - 1 >= best &&
                    transfer.url.compare(0, key.size() - 1, key, 0, key.size() - 1) == 0) {
                    best = key.size() - 1;
                    it = candidate;
                }
            }
        }
        if (it != replies_.end() && !it->second.empty()) {
            found = true;
            reply = it->second.front();
            // The last reply stays in place: a script of A, B answers A, B, B.
            if (it->second.size() > 1) {
                it->second.erase(it->second.begin());
            }
        }
    }
    Outcome outcome;
    if (!found) {
        outcome.error = "no scripted reply";
        return outcome;
    }
    if (reply.delayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    }
    if (reply.fail) {
        outcome.error = reply.error;
        return outcome;
    }
    outcome.completed = true;
    outcome.status = reply.status;
    outcome.body = reply.body;
    return outcome;
}

} // namespace engine
