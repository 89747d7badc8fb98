#pragma once
// Tells what is wrong with a language table's text before the labels use it: bytes that
// are not UTF-8, or no line of the key\value form at all (a file of garbage). Empty when
// the table is usable.
#include <string>
#include <string_view>

std::string ProblemOfLanguageTable(std::string_view text);
