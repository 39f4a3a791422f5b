// Lets each platform module clear its own state when tests call platform::resetForTests().
#pragma once

namespace platform {

// Registers fn to run on every resetForTests(); call it once per module, e.g. from a
// namespace-scope initialiser:
//     [[maybe_unused]] const bool registered = (platform::onResetForTests(&resetMyState), true);
// Hooks run in the order they were registered. resetForTests() leaves the window host,
// text engine, sound output, clock and installed resources alone: the caller sets those.
void onResetForTests(void (*fn)());

// Resets every piece of platform module state (windows, queue, menus, GDI objects,
// settings handles); for tests.
void resetForTests();

}  // namespace platform
