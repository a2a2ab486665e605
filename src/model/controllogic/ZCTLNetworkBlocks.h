#pragma once
// The network blocks: TCP server input, UDP input, TCP client, UDP output, UDP input/output.
// Each class is final; a class whose behaviour is not built yet stands on ZCTLUnbuiltBlock.
#include "model/controllogic/ZCTLBlockSupport.h"

class ZCTLBTCPIN_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBUDPIN_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBTCPOUTCComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBUDPOUTCComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};

class ZCTLBUDPIO_CComponent final : public ZCTLUnbuiltBlock<ZCTLCompilableComponent>
{
};
