#include "model/controllogic/ZCTLNetworkBlocks.h"
