// Which menu items may be used in each phase of play.
#pragma once

#include "platform/win32.h"

void setMenuStatesMenu(HMENU menu);
void setInGameMenus();
void setExploreMenus();
void setGameOverMenus();
void greyEndGame();
void enableMenuRange(UINT firstId, UINT lastId, UINT flags);
