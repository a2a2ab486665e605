#pragma once
// Moved to the definitions layer; kept so that older includes still compile.
#include "definitions/ZGenericValueTable.h"
