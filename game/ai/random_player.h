// "Zufall": a player that makes legal moves at random (found the base somewhere, buy what it can
// afford, walk and attack wherever the rules let it). It measures how much the real levels know.
#pragma once

#include "base/random_source.h"
#include "game/ai/turn_actor.h"

namespace corvane {

void PlayRandomTurn(TurnActor& act, RandomSource& random);

} // namespace corvane
