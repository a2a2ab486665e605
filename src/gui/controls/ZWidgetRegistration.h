#pragma once
// The object-factory classes of the control widgets, the network-view tiles and the run-time
// control display: each is built around its model object, the factory's context.
#include "objects/ZObjectFactory.h"

#include <vector>

void ZaddWidgetClasses(std::vector<ZObjectClassCreator>& classes);
