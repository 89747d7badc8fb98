#pragma once
// The half of the screen a touch holds: each half drives the flipper on its side.
enum class SideScreen { None = 0, Left = 1, Right = 2 };
