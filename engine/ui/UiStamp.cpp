/*
 * Holds one process-wide counter; atomic increments mean bumps from several threads are not lost.
 */
#include "engine/ui/UiStamp.h"

#include <atomic>

namespace qt::UiStamp {

namespace {
std::atomic<unsigned long long> clock{0};
}

unsigned long long Now() { return clock.load(std::memory_order_relaxed); }

void Bump() { clock.fetch_add(1, std::memory_order_relaxed); }

} // namespace qt::UiStamp
