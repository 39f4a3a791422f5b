// The program's manifest, which the tests' program carries too, is the one Windows applies:
// UTF-8 is the A calls' code page. (Its per-monitor DPI awareness cannot be seen under Wine,
// which calls every program aware: HACKING.md.)
#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

TEST(ManifestTest, TheNarrowCallsReadUtf8) { EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)); }

}  // namespace
