// Everything the game code may call of the platform layer.
#pragma once

#include "crt.h"
#include "trace.h"
#include "win_gdi.h"
#include "win_kernel.h"
#include "win_registry.h"
#include "win_sound.h"
#include "win_types.h"
#include "win_user.h"
