// What the app must know of the views of obstacles, skills and the floor.
#pragma once

void RegisterViewComponents();
// Gives the battle the views' controls, item makers and floor, in the current world.
void RegisterBattleViews();
