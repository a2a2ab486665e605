#pragma once
// A count that moves whenever a container takes or gives up a child that is itself a container,
// or a container is destroyed: which containers hold which is unchanged while it stays, so a
// list of containers found by a walk of a tree stays right until it moves.
#include <cstdint>

uint64_t ZcontainerTreeGeneration();
void ZadvanceContainerTreeGeneration();
