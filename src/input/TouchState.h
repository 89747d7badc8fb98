#pragma once
// Whether a screen half is held: TouchIn while at least one finger (or key) holds it,
// TouchOut when none does.
enum class TouchState { TouchIn = 0, TouchOut = 1 };
