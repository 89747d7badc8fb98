#pragma once
// Makes the shop window, its items, the daily box, the roulette and the star box
// available to object templates under their class names. Calling it again does no harm.
void RegisterShopComponents();
