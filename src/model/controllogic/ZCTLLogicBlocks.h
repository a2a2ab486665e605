#pragma once
// The logic blocks: gates, SR flip-flop, timer, trigger queue, flicker filter, delays, value holders and queues.
// Each class is final; a class whose behaviour is not built yet stands on ZCTLUnbuiltBlock.
#include "model/controllogic/ZCTLBlockSupport.h"

class ZCTLAND____CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLOR_____CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNOT____CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLXOR____CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLLDELAY_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLLTIMER_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLLTRIG__CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLLFLICK_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLLFLIPF_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNDELAY_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNBUFFERCComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNQUEUE_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBDELAY_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBBUFFERCComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBQUEUE_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};
