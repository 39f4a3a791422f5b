// The resources the program carries.
#pragma once

#include <vector>

#include "platform/resources/resources.h"

const platform::ResourceSet& programResources();
const std::vector<platform::BinaryResource>& embeddedBinaries();
