/*
 * Allows one running copy per program folder by holding a lock file there. The lock sits in a
 * function-local static, so it stays held until the process ends or releaseInstanceLock drops it.
 */
#include "platform/ui/SingleInstance.h"

#include "platform/ui/ProgramFolder.h"

#include <QLockFile>

#include <memory>

namespace {

std::unique_ptr<QLockFile>& heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

} // namespace

bool App_PrevInstance()
{
    if (heldLock())
        return false;
    auto lock = std::make_unique<QLockFile>(ProgramFolder() + "/Tarvik3.lock");
    lock->setStaleLockTime(0);   // a lock left by a crashed copy is taken over
    // tryLock without a timeout answers at once. On failure the new lock object is destroyed, so
    // this call holds nothing.
    if (!lock->tryLock())
        return true;
    heldLock() = std::move(lock);
    return false;
}

void releaseInstanceLock()
{
    heldLock().reset();
}
