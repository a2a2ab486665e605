#include "model/modules/ZCompilableLink.h"

ZCompilableLink::ZCompilableLink() = default;
ZCompilableLink::~ZCompilableLink() = default;
