// The catalogue behind translate() and translatePlural() where the C library has no gettext:
// the Windows program's, and the resource writer's as it builds each language's templates.
#pragma once

#include "platform/windows/message_catalogue.h"

namespace platform::windows {

// From now on the texts come from catalogue, which must outlive its use; null: in English.
void useCatalogue(const MessageCatalogue* catalogue);
const MessageCatalogue* catalogueInUse();

}  // namespace platform::windows
