#pragma once
// Registers the ball's component types (and its look records) so templates can name them.
void RegisterBallComponents();
