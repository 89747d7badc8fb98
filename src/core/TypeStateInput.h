#pragma once
// States of the game scene's input controller.
enum class TypeStateInput { None = 0, StartBall = 1, PlayGame = 2, MakeOneTouch = 3 };
