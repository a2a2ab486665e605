#pragma once
// The numeric and byte-string blocks (constants, range conversion, conditions, arithmetic, counter, selectors, extractors, combiner), the user-interface input blocks and the Lua block.
// Each class is final; a class whose behaviour is not built yet stands on ZCTLUnbuiltBlock.
#include "model/controllogic/ZCTLBlockSupport.h"

class ZCTLNCONST_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNRCONV_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNIF____CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNADD___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNSUB___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNMULT__CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNDIV___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNINC___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNINSEL_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLNOUTSELCComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBCONST_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBEXTRA_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBCOMB__CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBIF____CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBINSEL_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBOUTSELCComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBEXVAR_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLUIBTN__CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLUISLID_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLUIMBTN_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLUIRBTN_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLULUA___CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableUserDefinedComponent>
{
};
