#pragma once
// The languages the interface is written in.
enum class Language { NONE = 0, RU = 1, EN = 2 };
