#pragma once
// Makes the achievements window, its list and its rows available to object templates
// under their class names. Calling it again does no harm.
void RegisterAchievementViewComponents();
