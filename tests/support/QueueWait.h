#pragma once

#include <functional>

// Drains the engine's task queue on the calling thread (standing in for the engine thread) until done()
// holds or the real-time limit passes; true when done() held. For replies that come from real threads.
bool drainUntil(const std::function<bool()>& done, double seconds = 10.0);
