// The learner's table that `zarnelo --progress` prints: a row per letter played in each form.
#pragma once

#include <string>

#include "progress/learner_record.h"

// Tab-separated, a header row first: letter, name, form, box, found, found at once, missed, and
// the letters it was confused with (taken for it or it for them), most often first.
std::string progressTable(const LearnerRecord& record);
