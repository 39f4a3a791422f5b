// Inside the platform layer: whether a translated printf format asks for the same arguments as the English one.
#pragma once

namespace platform {

// True when translated may stand for english as a printf format: it reads the English
// one's arguments, of the same kinds at the same places (with %1$s and the like a
// translation may take them in another order), or only the first of them (a plural's form
// for one may leave the number out), never others. A text that is no format in English (no
// conversion, or a stray %) asks nothing of its translation but that it hold no conversion
// either, %n included, which is never accepted.
bool formatMatches(const char* english, const char* translated);

}  // namespace platform
