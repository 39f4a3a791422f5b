// Everything the game code may call of the platform layer.
#pragma once

#include "platform/win_accessibility.h"
#include "platform/win_crt.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_language.h"
#include "platform/win_registry.h"
#include "platform/win_sound.h"
#include "platform/win_trace.h"
#include "platform/win_types.h"
#include "platform/win_user.h"
#include "platform/win_user_files.h"
