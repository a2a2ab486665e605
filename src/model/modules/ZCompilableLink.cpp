/*
 * Sets and clears the role that ZasCompilable checks before casting.
 */
#include "model/modules/ZCompilableLink.h"

ZCompilableLink::ZCompilableLink()
{
    compileRole = ZCompileRole::link;
}

ZCompilableLink::~ZCompilableLink()
{
    compileRole = ZCompileRole::none;
}
