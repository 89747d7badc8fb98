#pragma once
// A process that only looks ahead: a copy of the game made to try a move and report what
// came of it. Once entered it writes no files (save store, pictures, analytics), plays no
// sound and prints nothing; it cannot be left again, the copy simply ends.
#include <mutex>

namespace engine {

void EnterSandbox();
bool InSandbox();

// Mutexes that other threads of the process take (an ad network's or an analytics
// worker's). A copy is made while holding every one of them, so that no copy starts
// with a lock held by a thread it does not have.
void RegisterForkLock(std::mutex* m);
void UnregisterForkLock(std::mutex* m);
// Around fork(): lock all before, unlock all after, in the parent and in the copy.
void LockForFork();
void UnlockAfterFork();

}  // namespace engine
