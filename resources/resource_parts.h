// The pieces the program's resource set is assembled from.
#pragma once

#include "platform/resources/resources.h"

void addMenuResources(platform::ResourceSet& set);
void addDialogResources(platform::ResourceSet& set);
