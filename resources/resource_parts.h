// The pieces the program's resource set is assembled from.
#pragma once

#include <string>

#include "platform/resources/resources.h"

// A text made while the resources are built, kept as long as the program: the templates of
// every resource set built point into it.
const char* keptText(std::string text);
// A translated text with numbers in it, its digits written as the language writes them; kept.
const char* withDigitsKept(const char* text);

void addMenuResources(platform::ResourceSet& set);
void addDialogResources(platform::ResourceSet& set);
