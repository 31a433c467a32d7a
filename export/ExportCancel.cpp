#include "export/ExportCancel.h"

#include <atomic>

namespace
{
// Only a lock-free atomic may be touched from a signal handler.
std::atomic<bool> IsStopAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);
} // namespace

namespace ExportCancel
{
void Request()
{
    IsStopAsked.store(true);
}

bool IsRequested()
{
    return IsStopAsked.load();
}
} // namespace ExportCancel
