#include "model/controllogic/ZCTLLogicBlocks.h"
