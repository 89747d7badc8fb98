#pragma once
// Makes the input components known to object templates by their class names.
void RegisterInputComponents();
