#include "model/controllogic/ZCTLNumericBlocks.h"
