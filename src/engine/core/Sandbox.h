#pragma once
// A process that only looks ahead: a copy of the game made to try a move and report what
// came of it. Once entered it writes no files (save store, pictures, analytics), plays no
// sound and prints nothing; it cannot be left again, the copy simply ends.
namespace engine {

void EnterSandbox();
bool InSandbox();

}  // namespace engine
