#include "ids/ZIdsLayer.h"

namespace ZIds
{
void Zinitialise() {}

void Zshutdown() {}
} // namespace ZIds
