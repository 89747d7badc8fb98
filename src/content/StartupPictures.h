#pragma once
// The large pictures of the first screen (the list in assets/startupPictures.json) are
// decoded on worker threads while the window and the scene are being made.
void PrefetchStartupPictures();
