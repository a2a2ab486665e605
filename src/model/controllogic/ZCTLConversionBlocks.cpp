#include "model/controllogic/ZCTLConversionBlocks.h"
