#include "model/controllogic/ZCTLIOBlocks.h"
